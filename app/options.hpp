// The command line as data: what to do, which frontend, and the texts of --help and --version.
#pragma once

#include <span>
#include <string>

#include "frontends/frontend_options.hpp"

namespace kukka {

enum class FrontendChoice { Auto, Window, Terminal, Lines };

struct CommandLine {
    enum class Action { Run, Help, Version, Unknown, MissingValue };
    Action action = Action::Run;
    FrontendChoice frontend = FrontendChoice::Auto;
    FrontendOptions options;
    std::string unknown;  // the first option not understood, or the one without its value
    std::string picture;  // --picture: the picture's path; empty for HIPPI.BMP in the current folder
};

// The arguments after the program's name; the first --help, --version or unknown option decides.
CommandLine parseCommandLine(std::span<const char* const> args);

std::string usageText();
std::string versionText();

}  // namespace kukka
