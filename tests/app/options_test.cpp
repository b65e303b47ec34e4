// Every way the command line can go: options alone and together, the first deciding one, unknown options.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "texts/texts.hpp"

namespace kukka {
namespace {

using Action = CommandLine::Action;

// One command line and everything the parser must make of it. The last two members have defaults,
// so rows that expect no picture and no language can stop after unknown.
struct OptionsCase {
    const char* name;
    std::vector<const char*> args;
    Action action;
    FrontendChoice frontend;
    bool fullscreen;
    // The argument to complain about: an unknown option, or a known one whose value is missing, as
    // in picture_without_file.
    std::string unknown;
    std::string picture = {};
    // Stays unset when no language was asked for, which is different from any code given.
    std::optional<std::string> language = {};
};
// GoogleTest finds this overload by the argument's type and uses it to print a parameter, so
// failures show the row's name instead of raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// Every field is compared on every row, so a row also proves that its options left the other
// fields alone. EXPECT rather than ASSERT lets one run show all the differences.
TEST_P(OptionsTest, ParsesAsAUserMeansIt) {
    const OptionsCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.frontend, c.frontend);
    EXPECT_EQ(line.options.fullscreen, c.fullscreen);
    EXPECT_EQ(line.unknown, c.unknown);
    EXPECT_EQ(line.picture, c.picture);
    EXPECT_EQ(line.language, c.language);
}

// Among repeated frontends, pictures or languages the last one wins, while the first help or
// unknown option decides the action. Options before the deciding one still count: {"--terminal",
// "-x"} is Unknown but keeps Terminal. After it a language is still picked up, and a picture's
// value is still skipped as a value: in {"--help", "--picture", "--language"} the last word
// belongs to the picture, so neither a language nor a missing value is reported, and the picture
// stays empty.
const OptionsCase kCases[] = {
    {"none", {}, Action::Run, FrontendChoice::Auto, false, ""},
    {"window", {"--window"}, Action::Run, FrontendChoice::Window, false, ""},
    {"terminal", {"--terminal"}, Action::Run, FrontendChoice::Terminal, false, ""},
    {"lines", {"--lines"}, Action::Run, FrontendChoice::Lines, false, ""},
    {"lines_after_terminal", {"--terminal", "--lines"}, Action::Run, FrontendChoice::Lines, false, ""},
    {"fullscreen", {"--fullscreen"}, Action::Run, FrontendChoice::Auto, true, ""},
    {"window_fullscreen", {"--window", "--fullscreen"}, Action::Run, FrontendChoice::Window, true, ""},
    {"last_frontend_wins", {"--window", "--terminal"}, Action::Run, FrontendChoice::Terminal, false, ""},
    {"help", {"--help"}, Action::Help, FrontendChoice::Auto, false, ""},
    {"short_help", {"-h"}, Action::Help, FrontendChoice::Auto, false, ""},
    {"version", {"--version"}, Action::Version, FrontendChoice::Auto, false, ""},
    {"help_before_unknown", {"--help", "--bogus"}, Action::Help, FrontendChoice::Auto, false, ""},
    {"unknown_before_help", {"--bogus", "--help"}, Action::Unknown, FrontendChoice::Auto, false, "--bogus"},
    {"unknown_after_options", {"--terminal", "-x"}, Action::Unknown, FrontendChoice::Terminal, false, "-x"},
    {"empty_argument", {""}, Action::Unknown, FrontendChoice::Auto, false, ""},
    {"no_prefix_match", {"--win"}, Action::Unknown, FrontendChoice::Auto, false, "--win"},
    {"case_matters", {"--HELP"}, Action::Unknown, FrontendChoice::Auto, false, "--HELP"},
    {"picture", {"--picture", "kuvat/oma.bmp"}, Action::Run, FrontendChoice::Auto, false, "", "kuvat/oma.bmp"},
    {"picture_joined", {"--picture=/tmp/a b.bmp"}, Action::Run, FrontendChoice::Auto, false, "", "/tmp/a b.bmp"},
    {"picture_that_looks_like_an_option", {"--picture", "--terminal"}, Action::Run, FrontendChoice::Auto, false, "",
     "--terminal"},
    {"picture_with_others", {"--terminal", "--picture", "x.bmp", "--fullscreen"}, Action::Run,
     FrontendChoice::Terminal, true, "", "x.bmp"},
    {"last_picture_wins", {"--picture", "a", "--picture", "b"}, Action::Run, FrontendChoice::Auto, false, "", "b"},
    {"picture_without_file", {"--picture"}, Action::MissingValue, FrontendChoice::Auto, false, "--picture"},
    {"picture_joined_empty", {"--picture="}, Action::MissingValue, FrontendChoice::Auto, false, "--picture"},
    {"picture_prefix_is_no_option", {"--pictures"}, Action::Unknown, FrontendChoice::Auto, false, "--pictures"},
    {"language", {"--language", "en"}, Action::Run, FrontendChoice::Auto, false, "", "", "en"},
    {"language_joined", {"--language=fi", "--terminal"}, Action::Run, FrontendChoice::Terminal, false, "", "", "fi"},
    {"language_unchecked_here", {"--language", "xx"}, Action::Run, FrontendChoice::Auto, false, "", "", "xx"},
    {"last_language_wins", {"--language", "en", "--language", "fi"}, Action::Run, FrontendChoice::Auto, false, "", "",
     "fi"},
    {"language_without_code", {"--language"}, Action::MissingValue, FrontendChoice::Auto, false, "--language"},
    {"language_joined_empty", {"--language="}, Action::MissingValue, FrontendChoice::Auto, false, "--language"},
    // The help and the errors speak the language asked for wherever it stands.
    {"language_after_help", {"--help", "--language", "fi"}, Action::Help, FrontendChoice::Auto, false, "", "", "fi"},
    {"language_after_unknown", {"--bogus", "--language=en"}, Action::Unknown, FrontendChoice::Auto, false, "--bogus",
     "", "en"},
    {"picture_value_after_help_is_no_language", {"--help", "--picture", "--language"}, Action::Help,
     FrontendChoice::Auto, false, ""},
    {"language_prefix_is_no_option", {"--languages"}, Action::Unknown, FrontendChoice::Auto, false, "--languages"},
};

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CommandLines, OptionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UsageText, NamesEveryOptionOnALineOfItsOwn) {
    const std::string usage = usageText(catalogueFor("en")->commandLine, catalogues());
    // The line breaks at both ends and in the middle require two whole, neighbouring lines, with
    // fi before en.
    EXPECT_NE(usage.find("\n  fi  suomi\n  en  English\n"), std::string::npos) << usage;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(usage.rfind("Usage: kukkaviisari", 0), 0u);
    // The blanks around each option keep it from matching inside a longer word and require
    // something after it on the line.
    for (const char* option : {"--window", "--terminal", "--lines", "--fullscreen", "--help, -h", "--version"})
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
    // For the options that take a value, the line must end right after the placeholder, so a
    // description cannot share it.
    EXPECT_NE(usage.find("  --picture FILE\n"), std::string::npos);
    EXPECT_NE(usage.find("  --language CODE\n"), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_EQ(versionText().rfind("kukkaviisari ", 0), 0u);
}

// Every catalogue's help fits an 80-column terminal, lists every language, and fills in each sentence's blanks.
TEST(UsageText, EveryLanguagesHelpFitsEightyColumns) {
    // Going through catalogues() means that a newly added language is checked without changing
    // this test.
    for (const TextCatalogue* catalogue : catalogues()) {
        const CommandLineTexts& t = catalogue->commandLine;
        // Adds the language to every failure message inside the loop, as the checks themselves do
        // not name it.
        SCOPED_TRACE(std::string(catalogue->language));
        // Without a usage text there is nothing to measure, so this ends the whole test, later
        // languages included.
        ASSERT_FALSE(t.usage.empty());
        const std::string usage = usageText(t, catalogues());
        std::size_t start = 0;
        while (start < usage.size()) {
            const std::size_t end = usage.find('\n', start);
            const std::string line = usage.substr(start, end - start);
            std::size_t characters = 0;
            // Counts UTF-8 characters instead of bytes by leaving out continuation bytes, whose
            // top two bits are 10. The letter ä is C3 A4: C3 masks to C0 and counts, A4 masks to
            // 80 and does not, so it takes one column.
            for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LE(characters, 80u) << line;
            // Steps over the line break; after the final one start equals the size and the loop
            // ends.
            start = end + 1;
        }
        // Each help must list all the languages, its own included, and every language under the
        // name its own catalogue gives it.
        for (const TextCatalogue* other : catalogues())
            EXPECT_NE(usage.find(std::string(other->language) + "  " + std::string(other->languageName)), std::string::npos);
        // The number beside each sentence is how many {} places it must have in every language, so
        // a translation that loses or adds one fails here.
        const struct {
            std::string_view text;
            std::size_t blanks;
        } sentences[] = {{t.sampleHelp, 2},     {t.unknownOption, 1}, {t.needsFile, 1},  {t.needsLanguage, 2},
                         {t.unknownLanguage, 2}, {t.cannotStart, 2},   {t.cannotWrite, 1}, {t.languageLine, 2}};
        for (const auto& sentence : sentences) {
            std::size_t blanks = 0;
            // Moving on by 2 steps past the pair just found: in "{} {}" the finds are at 0 and 3,
            // which makes two.
            for (std::size_t at = sentence.text.find("{}"); at != std::string_view::npos; at = sentence.text.find("{}", at + 2))
                ++blanks;
            EXPECT_EQ(blanks, sentence.blanks) << sentence.text;
        }
        // This sentence has no count to check and only has to exist.
        EXPECT_FALSE(t.writeFailed.empty());
    }
}

}  // namespace
}  // namespace kukka
