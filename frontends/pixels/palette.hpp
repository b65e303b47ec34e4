// The emulated DAC's 256 entries as the packed values an output's pixels hold.
#pragma once

#include <array>
#include <cstdint>

#include "console/display.hpp"

namespace kukka::pixels {

// Each palette entry as the value an output pixel holds for it.
using PackedPalette = std::array<std::uint32_t, 256>;

// Each 6-bit DAC entry as an opaque pixel whose four bytes in memory are R, G,
// B, A, whatever the machine's byte order: what a canvas and a PNG row hold.
PackedPalette rgbaPalette(const std::array<Rgb6, 256>& palette);

}  // namespace kukka::pixels
