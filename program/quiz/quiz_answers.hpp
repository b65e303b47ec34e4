// The eleven answers of one quiz, kept for the whole run.
#pragma once

#include <array>
#include <cstdint>

namespace kukka {

constexpr int kQuestionCount = 11;

struct QuizAnswers {
    std::array<std::int16_t, kQuestionCount> slots{};

    // Question numbers count from 1.
    std::int16_t& answer(int question) { return slots[static_cast<std::size_t>(question - 1)]; }
    std::int16_t answer(int question) const { return slots[static_cast<std::size_t>(question - 1)]; }
};

}  // namespace kukka
