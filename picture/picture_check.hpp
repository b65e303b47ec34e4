// The opening picture's file check and size report on the start-up text screen.
#pragma once

#include <string>
#include <string_view>

#include "console/binary_file.hpp"
#include "console/console.hpp"
#include "picture/picture_header.hpp"

namespace kukka {

inline constexpr std::string_view kPictureFileName = "HIPPI.BMP";

struct OpenPicture {
    PictureHeader header;
    BinaryFile file;
    std::string name;
};

// Prints the report and waits for Enter; on the three failures prints its
// message and ends the program (console.endProgram()).
OpenPicture checkPictureFile(Console& console);

// The size, width and height report, then the wait for Enter.
void reportPicture(Console& console, const PictureHeader& header);

}  // namespace kukka
