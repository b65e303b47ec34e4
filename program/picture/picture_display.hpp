// The opening picture on the 320x200 256-colour screen: palette, name, pixels, hold.
#pragma once

#include <string>

#include "console/binary_file.hpp"
#include "console/console.hpp"
#include "program/picture/picture_header.hpp"
#include "program/picture/picture_layout.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Shows the picture and holds it for up to ten seconds; closes the file.
void showPicture(Console& console, const TextCatalogue& texts, const PictureHeader& header, BinaryFile& file,
                 const std::string& name);

// The steps of showPicture, for tests that look between them.
PictureFormat readPictureFormat(BinaryFile& file);
// Prints the waiting line with its progress dots while the 256 entries load.
void loadPicturePalette(Console& console, const TextCatalogue& texts, BinaryFile& file, const PictureLayout& layout);
void drawPicture(Console& console, BinaryFile& file, const PictureHeader& header, const PictureLayout& layout);

}  // namespace kukka
