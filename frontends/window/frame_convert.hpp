// Indexed pixels of the emulated screen turned into 32-bit ARGB through its palette.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.hpp"

namespace kukka::window {

using ArgbPalette = std::array<std::uint32_t, 256>;

// Each 6-bit DAC entry as the opaque 0xAARRGGBB value it shows as.
ArgbPalette argbPalette(const std::array<Rgb6, 256>& palette);

// Converts pixel rows [firstRow, endRow) of the screen, clamped to its height,
// into dest, whose first pixel is that of firstRow; pitch is in bytes.
void convertRows(const Screen& screen, const ArgbPalette& palette, int firstRow, int endRow, void* dest,
                 int pitch);

}  // namespace kukka::window
