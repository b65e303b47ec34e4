// A screen whose every pixel differs from its neighbours in both directions, so a pixel
// taken from one row or column too far shows; the pixel tests share it.
#pragma once

#include <cstdint>

#include "console/display.hpp"

namespace kukka::pixels {

inline Display patternScreen(ScreenMode mode, int seed = 0) {
    Display s;
    s.mode = mode;
    s.geometry = geometryOf(mode);
    s.pixels.resize(static_cast<std::size_t>(s.geometry.width * s.geometry.height));
    for (int y = 0; y < s.geometry.height; ++y)
        for (int x = 0; x < s.geometry.width; ++x)
            s.pixels[static_cast<std::size_t>(y * s.geometry.width + x)] =
                static_cast<std::uint8_t>(x * 7 + y * 13 + seed);
    return s;
}

}  // namespace kukka::pixels
