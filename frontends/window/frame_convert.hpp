// Indexed pixels of the emulated screen turned into window pixels through its palette, scaled.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.hpp"
#include "frontends/window/window_geometry.hpp"

namespace kukka::window {

// Each palette entry as the value a window pixel holds for it.
using PackedPalette = std::array<std::uint32_t, 256>;
using ArgbPalette = PackedPalette;

// Each 6-bit DAC entry as the opaque 0xAARRGGBB value it shows as.
ArgbPalette argbPalette(const std::array<Rgb6, 256>& palette);

// Converts pixel rows [firstRow, endRow) of the screen, clamped to its height,
// into 32-bit pixels at the screen's own size; dest's first pixel is that of
// firstRow; pitch is in bytes.
void convertRows(const Screen& screen, const ArgbPalette& palette, int firstRow, int endRow, void* dest,
                 int pitch);

// Memory of a window's pixels. A pixel is the low bytesPerPixel bytes (1 to 4)
// of its packed value, in the machine's byte order.
struct PixelBuffer {
    void* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int bytesPerPixel = 4;
    int width = 0;
    int height = 0;
};

// The window rows that show the screen's rows [firstRow, endRow) in viewport,
// across the viewport's width: exactly those convertAreaScaled draws from them.
Rect rowsArea(const ModeGeometry& geometry, int firstRow, int endRow, const Rect& viewport);

// Draws area (window pixels, clipped to the viewport and the buffer) as it
// shows the screen stretched over viewport, nearest neighbour: each window
// pixel takes the screen pixel under its centre. At a whole multiple of the
// screen's size that is the rectangle mapToViewport gives each screen pixel.
void convertAreaScaled(const Screen& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
                       const PixelBuffer& dest);

// Draws the window rows that show screen rows [firstRow, endRow) and gives
// the rectangle drawn (empty when none of them shows at this size).
Rect convertRowsScaled(const Screen& screen, const PackedPalette& palette, int firstRow, int endRow,
                       const Rect& viewport, const PixelBuffer& dest);

}  // namespace kukka::window
