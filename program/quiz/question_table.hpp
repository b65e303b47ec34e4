// Which answers each of the eleven question screens accepts, and its special step.
#pragma once

#include <array>
#include <cstdint>

#include "program/quiz/quiz_answers.hpp"
#include "texts/texts.hpp"

namespace kukka {

struct QuestionScreen {
    enum class Special {
        None,
        DefinitionOnThree,  // answer 3 first shows what the word means
        ShapeFigures,       // two drawings stand where the options would
    };

    int number = 0;
    std::int16_t lastAccepted = 0;  // accepted answers are 1 .. lastAccepted
    Special special = Special::None;

    // The question, its options and where they stand.
    const QuestionText& text(const TextCatalogue& texts) const {
        return texts.questions.questions[static_cast<std::size_t>(number - 1)];
    }
};

extern const std::array<QuestionScreen, kQuestionCount> kQuestionScreens;

}  // namespace kukka
