// Parses the few options; no output and no side effects, so every case is a table row in the tests.
#include "app/options.hpp"

#include <string_view>

#include "texts/text_layout.hpp"

#ifndef KUKKA_VERSION
// Used when the build defines no version; --version then prints "kukkaviisari dev".
#define KUKKA_VERSION "dev"
#endif

namespace kukka {
namespace {

// A value given as "--name VALUE" or "--name=VALUE"; nullopt when none follows.
std::optional<std::string_view> valueOf(std::string_view name, std::span<const char* const> args, std::size_t& i) {
    // Call this only after isOption(name, arg) held: a shorter argument would make the substr
    // below throw.
    const std::string_view arg = args[i];
    if (arg == name) {
        if (i + 1 == args.size()) return std::nullopt;
        // Moves the caller's index too, so its loop does not read the value as an option. The
        // value is taken as it stands: "--picture --help" names a picture called "--help".
        return std::string_view(args[++i]);
    }
    // For "--language=fi" the name has 10 characters, so the value starts at index 11, after the
    // '='.
    const std::string_view value = arg.substr(name.size() + 1);
    if (value.empty()) return std::nullopt;
    return value;
}

bool isOption(std::string_view name, std::string_view arg) {
    // The size is checked before the character after the name is read. "--languages" is no match,
    // since an 's' stands where the '=' must be.
    return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    bool decided = false;  // an action other than running is set; only --language is still read
    auto decide = [&](CommandLine::Action action, std::string_view option = {}) {
        line.action = action;
        line.unknown = option;
        decided = true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Tested before `decided`, so "--help --language fi" still sets the language. The last
        // code given wins.
        if (isOption("--language", arg)) {
            const std::optional<std::string_view> code = valueOf("--language", args, i);
            if (code) line.language = std::string(*code);
            else if (!decided) decide(CommandLine::Action::MissingValue, "--language");
            continue;
        }
        if (decided) {
            // In "--help --picture --language" the last word is a path, so it is skipped. If
            // --picture comes last, i merely passes the end and the loop stops.
            if (arg == "--picture") ++i;  // its value is no option
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            decide(CommandLine::Action::Help);
        } else if (arg == "--version") {
            decide(CommandLine::Action::Version);
        } else if (arg == "--window") {
            // The frontend options overwrite each other, so the last one before a deciding option
            // counts.
            line.frontend = FrontendChoice::Window;
        } else if (arg == "--terminal") {
            line.frontend = FrontendChoice::Terminal;
        } else if (arg == "--lines") {
            line.frontend = FrontendChoice::Lines;
        } else if (arg == "--fullscreen") {
            line.options.fullscreen = true;
        } else if (isOption("--picture", arg)) {
            const std::optional<std::string_view> path = valueOf("--picture", args, i);
            if (path) line.picture = std::string(*path);
            else decide(CommandLine::Action::MissingValue, "--picture");
        } else {
            decide(CommandLine::Action::Unknown, arg);
        }
    }
    return line;
}

std::string usageText(const CommandLineTexts& texts, std::span<const TextCatalogue* const> languages) {
    std::string text(texts.usage);
    text += "\n\n";
    text += texts.languagesHeading;
    text += '\n';
    for (const TextCatalogue* language : languages) {
        text += fillIn(texts.languageLine, {language->language, language->languageName});
        // Ends the last line too, as main prints this text without adding a newline.
        text += '\n';
    }
    return text;
}

std::string versionText() { return std::string("kukkaviisari ") + KUKKA_VERSION + "\n"; }

}  // namespace kukka
