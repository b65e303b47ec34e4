// Images for the pixel protocols: part of the screen scaled by nearest neighbour, and its colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/display.hpp"
#include "frontends/terminal/terminal_colour.hpp"

namespace kukka::term {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height palette indices
    std::array<Rgb8, 256> palette{};
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The screen's pixels in `source` shown at outWidth x outHeight: each output pixel takes the
// source pixel under its centre, as a monitor's scan would. With `keepLines`, an output pixel
// that covers several source pixels takes the first one that is not colour 0, so a line one
// pixel wide stays whole when the image is made smaller.
IndexedImage scaleNearest(const Display& screen, PixelRect source, int outWidth, int outHeight,
                          bool keepLines = false);

// At most `colours` distinct palette entries, merged by median cut where the image has more;
// every pixel keeps its own colour otherwise. No dithering.
void limitColours(IndexedImage& image, int colours);

}  // namespace kukka::term
