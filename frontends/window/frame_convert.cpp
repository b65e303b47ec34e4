// Palette lookup from indexed pixels into ARGB rows.
#include "frontends/window/frame_convert.hpp"

#include <algorithm>
#include <cstddef>

namespace kukka::window {

ArgbPalette argbPalette(const std::array<Rgb6, 256>& palette) {
    ArgbPalette out{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Rgb6& c = palette[i];
        out[i] = 0xFF000000u | (std::uint32_t{expand6(c.r)} << 16) | (std::uint32_t{expand6(c.g)} << 8) |
                 std::uint32_t{expand6(c.b)};
    }
    return out;
}

void convertRows(const Screen& screen, const ArgbPalette& palette, int firstRow, int endRow, void* dest,
                 int pitch) {
    const int width = screen.geometry.width;
    const int first = std::max(firstRow, 0);
    const int end = std::min(endRow, screen.geometry.height);
    auto* base = static_cast<std::uint8_t*>(dest);
    for (int y = first; y < end; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y - firstRow) * pitch);
        const std::uint8_t* in = screen.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) out[x] = palette[in[x]];
    }
}

}  // namespace kukka::window
