// Every way the command line can go: options alone and together, the first deciding one, unknown options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.hpp"

namespace kukka {
namespace {

using Action = CommandLine::Action;

struct OptionsCase {
    const char* name;
    std::vector<const char*> args;
    Action action;
    FrontendChoice frontend;
    bool fullscreen;
    std::string unknown;
    std::string picture = {};
};

class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, ParsesAsAUserMeansIt) {
    const OptionsCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.frontend, c.frontend);
    EXPECT_EQ(line.options.fullscreen, c.fullscreen);
    EXPECT_EQ(line.unknown, c.unknown);
    EXPECT_EQ(line.picture, c.picture);
}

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
};

INSTANTIATE_TEST_SUITE_P(CommandLines, OptionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UsageText, NamesEveryOptionOnALineOfItsOwn) {
    const std::string usage = usageText();
    EXPECT_EQ(usage.rfind("Usage: kukkaviisari", 0), 0u);
    for (const char* option : {"--window", "--terminal", "--lines", "--fullscreen", "--help, -h", "--version"})
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
    EXPECT_NE(usage.find("  --picture FILE\n"), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_EQ(versionText().rfind("kukkaviisari ", 0), 0u);
}

}  // namespace
}  // namespace kukka
