// Texts as JSON strings: what JSON needs escaped, and what a <script> element needs besides.
#include <gtest/gtest.h>

#include <string>

#include "texts/json_string.hpp"

namespace kukka {
namespace {

struct QuotingCase {
    const char* name;
    std::string text;
    const char* file;    // as a file holds it
    const char* script;  // as it stands inside a <script> element
};

class JsonStringTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(JsonStringTest, EscapesWhatItsPlaceNeeds) {
    const QuotingCase& c = GetParam();
    EXPECT_EQ(jsonString(c.text), c.file);
    EXPECT_EQ(jsonString(c.text, JsonPlace::ScriptElement), c.script);
}

const QuotingCase kCases[] = {
    {"empty", "", R"("")", R"("")"},
    {"plain", "Kukka 42", R"("Kukka 42")", R"("Kukka 42")"},
    {"quote_and_backslash", R"(a"b\c)", R"("a\"b\\c")", R"("a\"b\\c")"},
    {"controls", std::string("\n\t\r\x01\x1f", 5), R"("\u000a\u0009\u000d\u0001\u001f")",
     R"("\u000a\u0009\u000d\u0001\u001f")"},
    {"nul", std::string("a\0b", 3), R"("a\u0000b")", R"("a\u0000b")"},
    {"delete_and_space_stay", "\x7f ~", "\"\x7f ~\"", "\"\x7f ~\""},
    // UTF-8 goes through byte for byte: no byte of a sequence is a control character.
    {"non_ascii", "Hyvää yötä – ♥ 𝄞", R"("Hyvää yötä – ♥ 𝄞")", R"("Hyvää yötä – ♥ 𝄞")"},
    {"markup", "<b> & </b>", R"("<b> & </b>")", R"("\u003cb\u003e \u0026 \u003c/b\u003e")"},
    {"end_of_script", "</script><script>", R"("</script><script>")",
     R"("\u003c/script\u003e\u003cscript\u003e")"},
    {"comment_opening", "<!--", R"("<!--")", R"("\u003c!--")"},
};
INSTANTIATE_TEST_SUITE_P(Quoting, JsonStringTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kukka
