// The opening picture's file check and size report on the start-up text screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/binary_file.hpp"
#include "console/console.hpp"
#include "program/picture/picture_header.hpp"
#include "texts/texts.hpp"

namespace kukka {

inline constexpr std::string_view kPictureFileName = "HIPPI.BMP";

struct OpenPicture {
    PictureHeader header;
    BinaryFile file;
    std::string name;
};

// Why the picture could not be shown, for the line written after the program has ended.
enum class PictureProblem { Missing, Unreadable, Refused };

// Which picture to show, and what went wrong with it once the check has ended the program.
struct PictureRequest {
    std::string path = std::string(kPictureFileName);
    std::optional<PictureProblem> problem;
};

// Prints the report and waits for Enter; on the three failures prints its
// message, notes the problem in the request and ends the program (console.endProgram()).
OpenPicture checkPictureFile(Console& console, const TextCatalogue& texts, PictureRequest& request);
// HIPPI.BMP in the current folder.
OpenPicture checkPictureFile(Console& console, const TextCatalogue& texts);

// The name the picture screen shows for a path: its last part, in code page 437.
std::string shownFileName(std::string_view path);

// The size, width and height report, then the wait for Enter.
void reportPicture(Console& console, const TextCatalogue& texts, const PictureHeader& header);

}  // namespace kukka
