// The eleven question screens, in the order they are asked.
#include "program/quiz/question_table.hpp"

namespace kukka {

using Special = QuestionScreen::Special;

static_assert(std::tuple_size_v<decltype(QuestionTexts::questions)> == kQuestionCount);

// Each accepts one answer per option; question 6 one per figure.
const std::array<QuestionScreen, kQuestionCount> kQuestionScreens = {{
    {1, 3, Special::None},
    {2, 2, Special::None},
    {3, 3, Special::None},
    {4, 3, Special::DefinitionOnThree},
    {5, 3, Special::None},
    {6, 2, Special::ShapeFigures},
    {7, 3, Special::None},
    {8, 7, Special::None},
    {9, 3, Special::None},
    {10, 4, Special::None},
    {11, 3, Special::None},
}};

}  // namespace kukka
