// The opening picture's file check and size report on the start-up text screen.
#pragma once

#include <cstdint>
#include <string>

#include "console/binary_file.hpp"
#include "console/console.hpp"

namespace kukka {

// The few header fields the display needs; the two-byte fields are signed 16-bit values.
struct PictureHeader {
    std::int32_t fileSize = 0, dataOffset = 0, width = 0, height = 0;
    std::uint8_t depth = 0;
};

struct OpenPicture {
    PictureHeader header;
    BinaryFile file;
    std::string name;
};

// Prints the report and waits for Enter; on the three failures prints its
// message and ends the program (console.endProgram()).
OpenPicture checkPictureFile(Console& console);

}  // namespace kukka
