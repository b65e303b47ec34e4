// The canvas's pixels for a screen: palette, black bars and the scaled conversion.
#include "frontends/web/canvas_frame.hpp"

#include <algorithm>

namespace kukka::web {

window::PackedPalette rgbaPalette(const std::array<Rgb6, 256>& palette) {
    window::PackedPalette out{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        out[i] = kOpaqueBlack | std::uint32_t{expand6(palette[i].b)} << 16 | std::uint32_t{expand6(palette[i].g)} << 8 |
                 expand6(palette[i].r);
    return out;
}

void drawWholeCanvas(const Display& screen, const window::PackedPalette& palette, window::Size size,
                     std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0));
    rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = 0;
        rgba[4 * i + 3] = 0xff;
    }
    const window::Rect vp = window::screenViewport(size);
    if (vp.width > 0)
        window::convertAreaScaled(screen, palette, vp, vp, {rgba.data(), size.width * 4, 4, size.width, size.height});
}

}  // namespace kukka::web
