// The quiz score: five answers turned into a hippie value from 3 to 12.
#pragma once

#include <cstdint>

#include "program/quiz/quiz_answers.hpp"

namespace kukka {

constexpr std::int16_t kLowestHippieValue = 3;
constexpr std::int16_t kHighestHippieValue = 12;

// Reads answers 1 to 5 only; each must be one its question accepts.
std::int16_t computeHippieValue(const QuizAnswers& answers);

}  // namespace kukka
