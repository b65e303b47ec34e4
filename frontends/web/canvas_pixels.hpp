// The canvas's pixels for a screen, in plain C++, so the native tests draw exactly what the page does.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/display.hpp"
#include "frontends/pixels/pixel_convert.hpp"

namespace kukka::web {

// The whole canvas of `size` showing the screen at 4:3, centred, black around it.
void drawWholeCanvas(const Display& screen, const pixels::PackedPalette& palette, pixels::Size size,
                     std::vector<std::uint8_t>& rgba);

// The screen at its own size, unstretched, as the screenshot saves it.
void drawOwnSize(const Display& screen, std::vector<std::uint8_t>& rgba);

}  // namespace kukka::web
