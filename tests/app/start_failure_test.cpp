// Why no frontend could start, as the built program writes it: every word in the command
// line's language, the reason's included.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontends/install_layout.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace kukka {
namespace {

// Stands for the system's own words (strerror, SDL) inside a reason.
constexpr std::string_view kSystem = "\x01";

struct FailureCase {
    const char* name;
    const char* environment;  // for env -i, besides LANG
    const char* option;       // the frontend asked for
    std::string_view CommandLineTexts::*reason;
    std::string_view MessageTexts::*hint;  // after the reason: the way out
    const char* hintOption;
    const char* x11Display = nullptr;      // named after the reason, as the environment gives them
    const char* waylandDisplay = nullptr;
};

struct LanguageCase {
    const char* name;
    const char* locale;     // LANG
    const char* arguments;  // --language, or nothing
    const char* language;   // whose catalogue the line speaks
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kFailures[] = {
    {"dumb_terminal", "TERM=dumb", "--terminal", &CommandLineTexts::terminalDumb, &MessageTexts::linesWork, "--lines"},
    {"not_a_terminal", "TERM=xterm", "--terminal", &CommandLineTexts::notATerminal, &MessageTexts::linesWork, "--lines"},
    // A video driver SDL does not have: the window cannot open, and the terminal is offered.
    {"no_window", "TERM=xterm DISPLAY=:0 SDL_VIDEODRIVER=none", "--window", &CommandLineTexts::noWindow,
     &MessageTexts::terminalWorks, "--terminal"},
    // Displays that answer nothing: SDL falls back to a driver that shows nothing, and both are named.
    {"no_display", "TERM=xterm DISPLAY=:31998 WAYLAND_DISPLAY=kukka-none", "--window", &CommandLineTexts::noDisplay,
     &MessageTexts::terminalWorks, "--terminal", ":31998", "kukka-none"},
};

// The option over the locale; with neither asking for a language, English.
const LanguageCase kLanguages[] = {
    {"option_fi", "C.UTF-8", "--language fi", "fi"},
    {"option_en", "fi_FI.UTF-8", "--language en", "en"},
    {"locale_fi", "fi_FI.UTF-8", "", "fi"},
    {"none_asked", "C", "", "en"},
};

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

class StartFailure : public ::testing::TestWithParam<std::tuple<FailureCase, LanguageCase>> {};

TEST_P(StartFailure, ReadsInTheCommandLinesLanguageThroughout) {
    const auto& [failure, language] = GetParam();
    const TextCatalogue* texts = catalogueFor(language.language);
    ASSERT_NE(texts, nullptr) << language.language;
    const std::filesystem::path program = std::filesystem::canonical(KUKKA_PROGRAM);
    // No PATH: the way out names the program by its path.
    const std::string said = run(std::string("env -i LANG=") + language.locale + " " + failure.environment + " " +
                                 shellWord(program.string()) + " " + failure.option + " " + language.arguments +
                                 " </dev/null 2>&1 >/dev/null");
    const CommandLineTexts& cl = texts->commandLine;
    std::string reason = fillIn(cl.*failure.reason, {kSystem});
    if (failure.x11Display) reason += fillIn(cl.displayVariable, {"DISPLAY", failure.x11Display});
    if (failure.waylandDisplay) reason += fillIn(cl.displayVariable, {"WAYLAND_DISPLAY", failure.waylandDisplay});
    const std::string hint = fillIn(texts->messages.*failure.hint, {shellWord(program.string()) + " " + failure.hintOption});
    const std::string expected = fillIn(cl.cannotStart, {reason, hint}) + "\n";
    const std::size_t system = expected.find(kSystem);
    if (system == std::string::npos) {
        EXPECT_EQ(said, expected);
    } else {
        // The system's words stand between the catalogue's.
        EXPECT_EQ(said.substr(0, system), expected.substr(0, system)) << said;
        const std::string tail = expected.substr(system + kSystem.size());
        EXPECT_TRUE(said.size() >= system + tail.size() + 1 && said.ends_with(tail)) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Reasons, StartFailure, ::testing::Combine(::testing::ValuesIn(kFailures),
                                                                  ::testing::ValuesIn(kLanguages)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
                         });

}  // namespace
}  // namespace kukka
