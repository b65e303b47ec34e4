// Number entries and what the line input makes of them, shared by the unit tests
// and the check that runs in the browser build.
#pragma once

#include "console/line_parse.hpp"

namespace kukka::cases {

using S = NumberEntry::Status;

struct NumberCase {
    const char* line;
    S status;
    int value;
};

inline constexpr NumberCase kNumberEntries[] = {
   NumberCase{"7", S::Ok, 7}, NumberCase{"   7   ", S::Ok, 7}, NumberCase{"", S::Ok, 0},
    NumberCase{"    ", S::Ok, 0}, NumberCase{"-3", S::Ok, -3}, NumberCase{"+12", S::Ok, 12},
    NumberCase{"2.5", S::Ok, 2}, NumberCase{"3.5", S::Ok, 4}, NumberCase{"-2.5", S::Ok, -2},
    NumberCase{"0.5", S::Ok, 0}, NumberCase{"1.5", S::Ok, 2}, NumberCase{"2.51", S::Ok, 3},
    NumberCase{".5", S::Ok, 0}, NumberCase{"5.", S::Ok, 5}, NumberCase{"007", S::Ok, 7},
    NumberCase{"1E3", S::Ok, 1000}, NumberCase{"25d-1", S::Ok, 2}, NumberCase{"1e+2", S::Ok, 100},
    NumberCase{"&H10", S::Ok, 16}, NumberCase{"&hff", S::Ok, 255}, NumberCase{"&HFFFF", S::Ok, -1},
    NumberCase{"&O17", S::Ok, 15}, NumberCase{"&17", S::Ok, 15},
    NumberCase{"32767", S::Ok, 32767}, NumberCase{"-32768", S::Ok, -32768},
    NumberCase{"32767.4", S::Ok, 32767}, NumberCase{"-32768.5", S::Ok, -32768},
    NumberCase{"1e-999", S::Ok, 0},
    // Refused: asked again.
    NumberCase{"x", S::Redo, 0}, NumberCase{"1,2", S::Redo, 0}, NumberCase{"1 2", S::Redo, 0},
    NumberCase{"1x", S::Redo, 0}, NumberCase{"-", S::Redo, 0}, NumberCase{".", S::Redo, 0},
    NumberCase{"1e", S::Redo, 0}, NumberCase{"&H", S::Redo, 0}, NumberCase{"&HG", S::Redo, 0},
    NumberCase{"&O8", S::Redo, 0}, NumberCase{"--1", S::Redo, 0}, NumberCase{"1..2", S::Redo, 0},
    NumberCase{"\"1\"", S::Redo, 0},
    // Out of range.
    NumberCase{"40000", S::Overflow, 0}, NumberCase{"32768", S::Overflow, 0},
    NumberCase{"32767.5", S::Overflow, 0}, NumberCase{"-32769", S::Overflow, 0},
    NumberCase{"1e5", S::Overflow, 0}, NumberCase{"1e999", S::Overflow, 0},
    NumberCase{"&H10000", S::Overflow, 0},
    NumberCase{"99999999999999999999999", S::Overflow, 0},
    // Rounded from the decimal digits themselves, however many there are.
    NumberCase{"2.50000000000000000000001", S::Ok, 3}, NumberCase{"0.5e1", S::Ok, 5},
    NumberCase{"250e-2", S::Ok, 2}, NumberCase{"3.25e1", S::Ok, 32}, NumberCase{"0.000325E5", S::Ok, 32},
    NumberCase{"-0.4", S::Ok, 0}, NumberCase{"0.0", S::Ok, 0}, NumberCase{"000000000000000000001e4", S::Ok, 10000},
    NumberCase{"0.00000000000000000000000000000000000000000000000000032767e56", S::Ok, 32767},
    NumberCase{"1e99999999999999999999", S::Overflow, 0}, NumberCase{"5e-99999999999999999999", S::Ok, 0},
    NumberCase{"99999.9e-1", S::Ok, 10000}, NumberCase{"-32768.50001", S::Overflow, 0},
};

// The first values of a seeded sequence: the same bits in every build.
inline constexpr double kRandomSeed = 43200.5;
// Each value times 2^24, the 24 random bits it was made of.
inline constexpr long kRandomFirstBits[] = {12094815, 1578284, 15799249, 1067084};

}  // namespace kukka::cases
