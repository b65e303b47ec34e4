// The canvas's pixels for a screen: palette, black bars and the scaled conversion.
#include "frontends/web/canvas_pixels.hpp"

#include <algorithm>

namespace kukka::web {

// Both functions size the caller's RGBA buffer and hand it to the same area conversion: one fits
// the screen into a viewport over opaque black, the other maps it onto a rectangle of its own
// geometry.
void drawWholeCanvas(const Display& screen, const pixels::PackedPalette& palette, pixels::Size size,
                     std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0));
    rgba.resize(pixels * 4);
    // A reused buffer keeps its old bytes through resize, so every pixel is written again.
    for (std::size_t i = 0; i < pixels; ++i) {
        rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = 0;
        rgba[4 * i + 3] = 0xff;
    }
    const pixels::Rect vp = pixels::screenViewport(size);
    if (vp.width > 0)
        pixels::convertAreaScaled(screen, palette, vp, vp, {rgba.data(), size.width * 4, 4, size.width, size.height});
}

void drawOwnSize(const Display& screen, std::vector<std::uint8_t>& rgba) {
    const int w = screen.geometry.width, h = screen.geometry.height;
    // A 320 by 200 screen takes 256000 bytes, 1280 a row.
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    const pixels::Rect native{0, 0, w, h};
    pixels::convertAreaScaled(screen, pixels::rgbaPalette(screen.palette), native, native, {rgba.data(), w * 4, 4, w, h});
}

}  // namespace kukka::web
