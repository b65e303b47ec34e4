// Entries as the line input reads them: numbers, texts and the lines it refuses.
#include <gtest/gtest.h>

#include "console/line_parse.hpp"

namespace kukka {
namespace {

using S = NumberEntry::Status;

struct NumberCase {
    const char* line;
    S status;
    int value;
};

class NumberEntryTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEntryTest, Parses) {
    const NumberCase& c = GetParam();
    NumberEntry e = parseNumberEntry(c.line);
    EXPECT_EQ(e.status, c.status) << '"' << c.line << '"';
    if (c.status == S::Ok) {
        EXPECT_EQ(e.value, c.value) << '"' << c.line << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumberEntryTest, ::testing::Values(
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
    NumberCase{"99999999999999999999999", S::Overflow, 0}));

struct TextCase {
    const char* line;
    bool accepted;
    const char* value;
};

class TextEntryTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextEntryTest, Parses) {
    const TextCase& c = GetParam();
    auto v = parseTextEntry(c.line);
    ASSERT_EQ(v.has_value(), c.accepted) << '"' << c.line << '"';
    if (c.accepted) {
        EXPECT_EQ(*v, c.value) << '"' << c.line << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TextEntryTest, ::testing::Values(
    TextCase{"1", true, "1"}, TextCase{"  1  ", true, "1"}, TextCase{"", true, ""},
    TextCase{"   ", true, ""}, TextCase{"Hello World ", true, "Hello World"},
    TextCase{"\"  quoted, text \"", true, "  quoted, text "}, TextCase{"\"open", true, "open"},
    TextCase{"  \"x\"   ", true, "x"}, TextCase{"01", true, "01"}, TextCase{"aBc", true, "aBc"},
    TextCase{"1,2", false, ""}, TextCase{"a,", false, ""}, TextCase{"\"a\"b", false, ""},
    TextCase{"\"a\",b", false, ""}));

}  // namespace
}  // namespace kukka
