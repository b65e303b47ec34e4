// An indexed image as the bytes of a sixel or kitty image, drawn from the cursor's cell.
#pragma once

#include <string>

#include "frontends/terminal/pixel_image.hpp"

namespace kukka::term {

// One colour register per palette entry the image uses (limit them first); every pixel is set.
std::string encodeSixel(const IndexedImage& image);

// 24-bit pixels; the cursor stays where it is, and the terminal sends no reply.
std::string encodeKitty(const IndexedImage& image);

}  // namespace kukka::term
