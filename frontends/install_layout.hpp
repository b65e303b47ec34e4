// Where the program's installed parts lie, found from the executable's own place so the tree moves as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "texts/texts.hpp"

namespace kukka {

// The running executable, with links resolved.
std::filesystem::path executablePath(std::error_code& error);

// Where the window module may lie, in the order tried: beside the executable (a build
// folder), then the installed module folder beside the executable's folder.
std::vector<std::filesystem::path> windowModuleCandidates(const std::filesystem::path& executable);
// The first candidate that exists; the installed place when none does, for the error to name.
std::filesystem::path findWindowModule(const std::filesystem::path& executable);

// The installed folder of the sample picture for an executable in the installed bin folder.
std::filesystem::path sampleFolderFor(const std::filesystem::path& executable);

// One help line saying where the installed sample picture is and how to play with it;
// empty when the executable has no sample picture installed beside it.
std::string sampleHelpLine(const CommandLineTexts& texts, const std::filesystem::path& executable);

// That line for the running executable, with a blank line before it; empty as above.
std::string installedSampleHelp(const CommandLineTexts& texts);

// The line written to standard error when the picture could not be shown: `problem`, one of the
// picture's messages in `texts`, filled in with which file was looked for and in which folder (a
// relative path taken from `cwd`); for a file of another kind (`convertible`), how to convert it;
// and, when the installed sample is there, how to play with it.
// `pathSearch` is PATH, for whether the program's bare name starts it.
std::string pictureProblemLine(const MessageTexts& texts, std::string_view problem, bool convertible,
                               const std::string& path, const std::filesystem::path& cwd,
                               const std::filesystem::path& executable, const std::string& pathSearch);

// ImageMagick's command that writes `picture`, of any kind it reads, as HIPPI.BMP in the current
// folder: 8 bits a pixel whatever its colours (run-length coding keeps even two colours in 8 bits),
// no transparency, inside the 320x200 screen.
std::string conversionCommand(const std::filesystem::path& picture);

// The name that starts the executable: its bare name when PATH finds this very file, else its path.
std::string commandFor(const std::filesystem::path& executable, const std::string& pathSearch);

// A word for a POSIX shell: as it is when plain, in single quotes otherwise.
std::string shellWord(const std::string& text);

}  // namespace kukka
