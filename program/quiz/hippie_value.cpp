// Nature, long hair and the hippie self-image set the base; the world's hate and drugs add to it.
#include "program/quiz/hippie_value.hpp"

#include <array>

namespace kukka {
namespace {

// Yes adds 2, no nothing, sometimes 1; the same for answers 5 and 1.
constexpr std::array<std::int16_t, 3> kAddition = {2, 0, 1};

std::int16_t additionFor(std::int16_t answer) {
    if (answer < 1 || answer > 3) return 0;
    return kAddition[static_cast<std::size_t>(answer - 1)];
}

}  // namespace

std::int16_t computeHippieValue(const QuizAnswers& answers) {
    const int sum = answers.answer(2) + answers.answer(3) + answers.answer(4);
    const auto baseValue = static_cast<std::int16_t>(11 - sum);
    const auto adjustedValue = static_cast<std::int16_t>(baseValue + additionFor(answers.answer(5)));
    const auto hippieValue = static_cast<std::int16_t>(adjustedValue + additionFor(answers.answer(1)));
    return hippieValue;
}

}  // namespace kukka
