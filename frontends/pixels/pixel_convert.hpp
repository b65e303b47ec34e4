// Which pixels of the emulated screen changed, and how they look in an output:
// indexed pixels turned into output pixels through the palette, scaled.
#pragma once

#include <cstdint>
#include <vector>

#include "console/display.hpp"
#include "frontends/pixels/geometry.hpp"
#include "frontends/pixels/palette.hpp"

namespace kukka::pixels {

// Memory of an output's pixels. A pixel is the low bytesPerPixel bytes (1 to 4)
// of its packed value, in the machine's byte order.
struct PixelBuffer {
    void* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int bytesPerPixel = 4;
    int width = 0;
    int height = 0;
};

// Compares rows [firstRow, endRow) of the screen (clamped to its height) with
// `shown`, the indexed pixels the output shows, and brings them up to date;
// gives the smallest rectangle of screen pixels holding every difference.
// A `shown` of another size is replaced by the whole screen, and then all of
// the rows count as changed.
Rect changedPixels(const Display& screen, std::vector<std::uint8_t>& shown, int firstRow, int endRow);

// The same for a `shown` of the screen's size, in pieces: the columns changed
// in any of the rows, in runs that are apart by at least `gap` unchanged
// columns, each a rectangle from the first to the last changed row; added to out.
void changedRuns(const Display& screen, std::vector<std::uint8_t>& shown, int firstRow, int endRow, int gap,
                 std::vector<Rect>& out);

// The output pixels that show the screen pixels `native` when the screen is
// stretched over viewport: exactly those convertAreaScaled draws from them.
Rect outputArea(const ModeGeometry& geometry, const Rect& native, const Rect& viewport);

// Draws area (output pixels, clipped to the viewport and the buffer) as it
// shows the screen stretched over viewport, nearest neighbour: each output
// pixel takes the screen pixel under its centre. At a whole multiple of the
// screen's size that is the rectangle mapToViewport gives each screen pixel.
void convertAreaScaled(const Display& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
                       const PixelBuffer& dest);

// The same, sharp at a scale that is not whole: along such an axis the screen
// is enlarged by its whole scale with nearest neighbour and the rest done with
// linear filtering, so each screen pixel is equally wide give or take one output
// pixel. A whole scale, a smaller output or a format of fewer than 3 bytes a
// pixel is exactly convertAreaScaled.
void convertAreaSharp(const Display& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
                      const PixelBuffer& dest);

// Whether convertAreaSharp filters an axis of `native` pixels over `span`.
bool sharpAxis(int native, int span);

// Sets every pixel of area (clipped to the buffer) to the packed value.
void fillArea(const Rect& area, std::uint32_t value, const PixelBuffer& dest);

}  // namespace kukka::pixels
