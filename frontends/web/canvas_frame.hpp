// The canvas's pixels for a screen, in plain C++, so the native tests draw exactly what the page does.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/display.hpp"
#include "frontends/window/frame_convert.hpp"
#include "frontends/window/window_geometry.hpp"

namespace kukka::web {

constexpr std::uint32_t kOpaqueBlack = 0xff000000;

// Each DAC entry as the four bytes R, G, B, A of a canvas pixel, in a little-endian word.
window::PackedPalette rgbaPalette(const std::array<Rgb6, 256>& palette);

// The whole canvas of `size` showing the screen at 4:3, centred, black around it.
void drawWholeCanvas(const Display& screen, const window::PackedPalette& palette, window::Size size,
                     std::vector<std::uint8_t>& rgba);

}  // namespace kukka::web
