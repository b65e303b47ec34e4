// The mocking remarks that combinations of answers bring below the verdict.
#pragma once

#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "program/quiz/quiz_answers.hpp"
#include "texts/texts.hpp"

namespace kukka {

struct Finding {
    int rule;                 // 1 to 9, in the order tested
    int textIndex;            // 0 for a rule's first text, 1 for its other one
    const FindingText* text;
};

// The findings that hold for these answers, in the order they are printed.
std::vector<Finding> furtherFindings(const TextCatalogue& texts, const QuizAnswers& answers);

// The lines printed for those findings, in order.
std::vector<std::string_view> furtherFindingLines(const TextCatalogue& texts, const QuizAnswers& answers);

// Prints the heading and the findings below the verdict, then waits for a key.
void showFurtherFindings(Console& console, const TextCatalogue& texts, const QuizAnswers& answers);

}  // namespace kukka
