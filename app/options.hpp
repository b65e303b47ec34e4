// The command line as data: what to do, which frontend, and the texts of --help and --version.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "frontends/frontend_options.hpp"
#include "texts/texts.hpp"

namespace kukka {

enum class FrontendChoice { Auto, Window, Terminal, Lines };

struct CommandLine {
    enum class Action { Run, Help, Version, Unknown, MissingValue };
    Action action = Action::Run;
    FrontendChoice frontend = FrontendChoice::Auto;
    FrontendOptions options;
    std::string unknown;  // the first option not understood, or the one without its value
    std::string picture;  // --picture: the picture's path; empty for HIPPI.BMP in the current folder
    std::optional<std::string> language;  // --language: a language's code, not yet checked
};

// The arguments after the program's name; the first --help, --version or unknown option decides.
// --language is read wherever it stands, so the help and the errors speak it too.
CommandLine parseCommandLine(std::span<const char* const> args);

// --help in the command line's language, with the languages there are.
std::string usageText(const CommandLineTexts& texts, std::span<const TextCatalogue* const> languages);
std::string versionText();

}  // namespace kukka
