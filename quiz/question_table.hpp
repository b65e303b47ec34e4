// What each of the eleven question screens shows and which answers it accepts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "quiz/quiz_answers.hpp"

namespace kukka {

struct OptionLine {
    std::string_view text;  // code page 437, leading blanks included
    int blankLinesAfter = 0;
};

struct QuestionScreen {
    enum class Special {
        None,
        DefinitionOnThree,  // answer 3 first shows what the word means
        ShapeFigures,       // two drawings stand where the options would
    };

    int number = 0;
    std::string_view question;
    std::array<OptionLine, 7> options{};
    int optionCount = 0;
    std::int16_t lastAccepted = 0;  // accepted answers are 1 .. lastAccepted
    Special special = Special::None;
};

extern const std::array<QuestionScreen, kQuestionCount> kQuestionScreens;

}  // namespace kukka
