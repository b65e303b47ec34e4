// Saves a frame of the emulated screen as a PNG file (libpng).
#pragma once

#include <string>

#include "console/display.hpp"

namespace kukka::pixels {

// Writes the frame as an RGB PNG at native size; false on failure.
bool savePng(const Display& screen, const std::string& path);
// Writes the frame to a file that this call creates; a name that exists, even as a link, is never opened.
enum class NewPng { Saved, NameTaken, Failed };
NewPng saveNewPng(const Display& screen, const std::string& path);

}  // namespace kukka::pixels
