// Palette lookup from indexed pixels into window pixels, at the screen's size or scaled.
#include "frontends/window/frame_convert.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace kukka::window {

namespace {

// Nearest neighbour: a window pixel shows the native pixel under its centre.
// The native coordinate shown at window offset d of a span of `span` window pixels.
int nativeOf(int d, int native, int span) {
    // Pixel d has its centre at d + 1/2, so the result is (d + 1/2) * native / span rounded down,
    // with both sides doubled to stay in whole numbers. With native 200 and span 300, offsets 0,
    // 1, 2, 3 show rows 0, 1, 1, 2. The product is taken in 64 bits; span must not be zero.
    return static_cast<int>((std::int64_t{2 * d + 1} * native) / (std::int64_t{2} * span));
}

// The first window offset whose centre lies at or past native coordinate n.
int windowOf(int n, int native, int span) {
    // The inverse of nativeOf: the smallest d with (2d + 1) * native >= 2 * n * span, the division
    // rounded up. For native 200 and span 300, n = 2 gives num 1000 and (1000 + 399) / 400 = 3,
    // the first offset at which nativeOf reaches 2. The two must keep the same rounding, or
    // rowsArea names other rows than drawArea fills.
    const std::int64_t num = std::int64_t{2} * n * span - native;
    if (num <= 0) return 0;
    return static_cast<int>((num + 2 * std::int64_t{native} - 1) / (2 * std::int64_t{native}));
}

Rect intersection(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch count as empty too; callers test only the width of the result.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

template <int Bytes>
void store(std::uint8_t* out, std::uint32_t value) {
    // memcpy, since a window row need not be aligned for the wider type.
    if constexpr (Bytes == 4) {
        std::memcpy(out, &value, 4);
    } else if constexpr (Bytes == 2) {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(out, &v, 2);
    } else if constexpr (Bytes == 1) {
        *out = static_cast<std::uint8_t>(value);
    } else if constexpr (std::endian::native == std::endian::little) {
        // No integer type has three bytes, so they are written singly, in the machine's order:
        // 0xFF112233 becomes 33 22 11 here and 11 22 33 on a big-endian machine. The top byte is
        // dropped.
        out[0] = static_cast<std::uint8_t>(value);
        out[1] = static_cast<std::uint8_t>(value >> 8);
        out[2] = static_cast<std::uint8_t>(value >> 16);
    } else {
        out[0] = static_cast<std::uint8_t>(value >> 16);
        out[1] = static_cast<std::uint8_t>(value >> 8);
        out[2] = static_cast<std::uint8_t>(value);
    }
}

// One window row: column i shows native pixel xs[i] of the row `in`.
template <int Bytes>
void packRow(std::uint8_t* out, const std::uint8_t* in, const std::vector<int>& xs, const PackedPalette& palette) {
    for (const int x : xs) {
        store<Bytes>(out, palette[in[x]]);
        out += Bytes;
    }
}

// Needs a non-empty area that lies inside both viewport and buffer, as convertAreaScaled ensures;
// nothing is checked here. The scale comes from the whole viewport, so a partial redraw picks the
// same screen pixels as a full one.
template <int Bytes>
void drawArea(const Screen& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
              const PixelBuffer& dest) {
    const int width = screen.geometry.width, height = screen.geometry.height;
    // The column lookup is the same for every row, so its divisions are done once per column, not
    // once per pixel.
    std::vector<int> xs(static_cast<std::size_t>(area.width));
    for (int i = 0; i < area.width; ++i)
        xs[static_cast<std::size_t>(i)] = nativeOf(area.x + i - viewport.x, width, viewport.width);
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * Bytes;
    auto* base = static_cast<std::uint8_t*>(dest.pixels) + static_cast<std::ptrdiff_t>(area.x) * Bytes;
    const std::uint8_t* previous = nullptr;
    // No native row is -1, so the first row is always looked up and the null previous is never
    // read.
    int previousY = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint8_t* out = base + static_cast<std::ptrdiff_t>(y) * dest.pitch;
        const int ny = nativeOf(y - viewport.y, height, viewport.height);
        if (ny == previousY) {
            // A taller window repeats the row above: copied, not looked up again.
            std::memcpy(out, previous, rowBytes);
        } else {
            packRow<Bytes>(out, screen.pixels.data() + static_cast<std::size_t>(ny) * static_cast<std::size_t>(width),
                           xs, palette);
        }
        // Moves on after a copied row as well, which holds the same pixels as the one it came
        // from.
        previous = out;
        previousY = ny;
    }
}

}  // namespace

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
    // Only the range read is clamped. Offsets in dest still count from the unclamped firstRow, so
    // with firstRow -2 screen row 0 lands in the third row of dest. The caller provides room for
    // the full screen width in each row.
    const int first = std::max(firstRow, 0);
    const int end = std::min(endRow, screen.geometry.height);
    auto* base = static_cast<std::uint8_t*>(dest);
    for (int y = first; y < end; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y - firstRow) * pitch);
        const std::uint8_t* in = screen.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) out[x] = palette[in[x]];
    }
}

Rect rowsArea(const ModeGeometry& geometry, int firstRow, int endRow, const Rect& viewport) {
    const int first = std::clamp(firstRow, 0, geometry.height);
    const int end = std::clamp(endRow, 0, geometry.height);
    // A screen of height 0 clamps both ends to 0 and leaves here, before windowOf would divide by
    // it.
    if (first >= end || viewport.width <= 0 || viewport.height <= 0) return {};
    const int y0 = viewport.y + windowOf(first, geometry.height, viewport.height);
    // The end is the start of the next screen row, so neighbouring ranges meet without gap or
    // overlap. At height 200 shown over 300, rows [1, 2) give window offsets 1 and 2.
    const int y1 = viewport.y + windowOf(end, geometry.height, viewport.height);
    // A shrunken window skips some screen rows: at 200 shown over 100, row 0 starts and ends at
    // offset 0 and has no window row.
    if (y0 >= y1) return {};
    return {viewport.x, y0, viewport.width, y1 - y0};
}

void convertAreaScaled(const Screen& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
                       const PixelBuffer& dest) {
    if (screen.geometry.width <= 0 || screen.geometry.height <= 0) return;
    // Clipping to the viewport keeps nativeOf inside the screen's pixels, and clipping to the
    // buffer keeps the writes inside its memory.
    const Rect clipped = intersection(intersection(area, viewport), {0, 0, dest.width, dest.height});
    if (clipped.width <= 0) return;
    // The pixel size is settled once here, as a template argument, so the inner loop does not
    // branch on it. Another size draws nothing.
    switch (dest.bytesPerPixel) {
    case 4: drawArea<4>(screen, palette, viewport, clipped, dest); break;
    case 3: drawArea<3>(screen, palette, viewport, clipped, dest); break;
    case 2: drawArea<2>(screen, palette, viewport, clipped, dest); break;
    case 1: drawArea<1>(screen, palette, viewport, clipped, dest); break;
    default: break;
    }
}

Rect convertRowsScaled(const Screen& screen, const PackedPalette& palette, int firstRow, int endRow,
                       const Rect& viewport, const PixelBuffer& dest) {
    const Rect rows = intersection(rowsArea(screen.geometry, firstRow, endRow, viewport),
                                   {0, 0, dest.width, dest.height});
    if (rows.width > 0) convertAreaScaled(screen, palette, viewport, rows, dest);
    return rows;
}

}  // namespace kukka::window
