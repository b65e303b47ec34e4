// Parses the few options; no output and no side effects, so every case is a table row in the tests.
#include "app/options.hpp"

#include <string_view>

#ifndef KUKKA_VERSION
#define KUKKA_VERSION "dev"
#endif

namespace kukka {
namespace {

// One line per entry; a new option or note is one more row.
constexpr std::string_view kUsageLines[] = {
    "Usage: kukkaviisari [--window | --terminal | --lines] [--fullscreen] [--picture FILE]",
    "",
    "A humorous Finnish personality quiz. Run it in the folder that holds HIPPI.BMP,",
    "or name the picture with --picture.",
    "",
    "  --window      open a window (the default when a display is reachable)",
    "  --terminal    run in this terminal (the default without a display)",
    "  --lines       plain lines of text, read and written a line at a time (the default",
    "                where the terminal cannot take the full screen, or for a pipe)",
    "  --fullscreen  start the window full-screen",
    "  --picture FILE",
    "                show FILE, a 256-colour BMP picture, instead of HIPPI.BMP here",
    "  --help, -h    show this help and exit",
    "  --version     show the version and exit",
};

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (arg == "--window") {
            line.frontend = FrontendChoice::Window;
        } else if (arg == "--terminal") {
            line.frontend = FrontendChoice::Terminal;
        } else if (arg == "--lines") {
            line.frontend = FrontendChoice::Lines;
        } else if (arg == "--fullscreen") {
            line.options.fullscreen = true;
        } else if (arg == "--picture" || arg.starts_with("--picture=")) {
            const bool joined = arg != "--picture";
            if ((!joined && i + 1 == args.size()) || (joined && arg.size() == 10)) {
                line.action = CommandLine::Action::MissingValue;
                line.unknown = "--picture";
                return line;
            }
            line.picture = joined ? arg.substr(10) : std::string_view(args[++i]);
        } else {
            line.action = CommandLine::Action::Unknown;
            line.unknown = arg;
            return line;
        }
    }
    return line;
}

std::string usageText() {
    std::string text;
    for (std::string_view row : kUsageLines) {
        text += row;
        text += '\n';
    }
    return text;
}

std::string versionText() { return std::string("kukkaviisari ") + KUKKA_VERSION + "\n"; }

}  // namespace kukka
