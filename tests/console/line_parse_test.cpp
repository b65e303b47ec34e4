// Entries as the line input reads them: numbers, texts and the lines it refuses.
#include <gtest/gtest.h>

#include "console/line_parse.hpp"
#include "tests/console/line_parse_cases.hpp"

namespace kukka {
namespace {

using cases::NumberCase;
using S = NumberEntry::Status;

class NumberEntryTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEntryTest, Parses) {
    const NumberCase& c = GetParam();
    NumberEntry e = parseNumberEntry(c.line);
    EXPECT_EQ(e.status, c.status) << '"' << c.line << '"';
    // A refused line has only its status compared, so the value in such a row of the table is
    // never looked at.
    if (c.status == S::Ok) {
        EXPECT_EQ(e.value, c.value) << '"' << c.line << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumberEntryTest, ::testing::ValuesIn(cases::kNumberEntries));

struct TextCase {
    const char* line;
    bool accepted;
    const char* value;
};

class TextEntryTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextEntryTest, Parses) {
    const TextCase& c = GetParam();
    auto v = parseTextEntry(c.line);
    // This has to be an ASSERT: it ends the test before *v could read an empty optional when a
    // line expected to pass is refused.
    ASSERT_EQ(v.has_value(), c.accepted) << '"' << c.line << '"';
    if (c.accepted) {
        EXPECT_EQ(*v, c.value) << '"' << c.line << '"';
    }
}

// Blanks around a text are dropped, blanks inside quotes stay, and a missing closing quote is
// accepted. A comma splits entries only outside quotes, so 1,2 is refused while "  quoted, text "
// passes. After a closing quote only blanks may follow.
INSTANTIATE_TEST_SUITE_P(Table, TextEntryTest, ::testing::Values(
    TextCase{"1", true, "1"}, TextCase{"  1  ", true, "1"}, TextCase{"", true, ""},
    TextCase{"   ", true, ""}, TextCase{"Hello World ", true, "Hello World"},
    TextCase{"\"  quoted, text \"", true, "  quoted, text "}, TextCase{"\"open", true, "open"},
    TextCase{"  \"x\"   ", true, "x"}, TextCase{"01", true, "01"}, TextCase{"aBc", true, "aBc"},
    TextCase{"1,2", false, ""}, TextCase{"a,", false, ""}, TextCase{"\"a\"b", false, ""},
    TextCase{"\"a\",b", false, ""}));

}  // namespace
}  // namespace kukka
