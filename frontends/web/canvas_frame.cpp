// The canvas's pixels for a screen: palette, black bars and the scaled conversion.
#include "frontends/web/canvas_frame.hpp"

#include <algorithm>

namespace kukka::web {

// Sizes the caller's buffer at four bytes a pixel, blackens all of it, then converts the screen
// into the viewport rectangle alone, so the bars keep their fill.
void drawWholeCanvas(const Display& screen, const pixels::PackedPalette& palette, pixels::Size size,
                     std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0));
    rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = 0;
        rgba[4 * i + 3] = 0xff;
    }
    const pixels::Rect vp = pixels::screenViewport(size);
    // A viewport without width skips the conversion, and the canvas stays black.
    if (vp.width > 0)
        pixels::convertAreaScaled(screen, palette, vp, vp, {rgba.data(), size.width * 4, 4, size.width, size.height});
}

}  // namespace kukka::web
