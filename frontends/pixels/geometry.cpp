// Output geometry: the window's default size, the 4:3 viewport and mapping into it.
#include "frontends/pixels/geometry.hpp"

#include <algorithm>
#include <cstdint>

namespace kukka::pixels {

namespace {
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;

// The largest 4:3 size inside width x height.
Size fit43(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return {};
    if (width * 3 >= height * 4) {  // wider than 4:3: the height decides
        return {static_cast<int>(height * 4 / 3), static_cast<int>(height)};
    }
    return {static_cast<int>(width), static_cast<int>(width * 3 / 4)};
}
}  // namespace

Size defaultWindowSize(Size usableDisplay) {
    const std::int64_t maxW = std::int64_t{usableDisplay.width} * 9 / 10;
    const std::int64_t maxH = std::int64_t{usableDisplay.height} * 9 / 10;
    const std::int64_t k = std::min(maxW / kBaseWidth, maxH / kBaseHeight);
    if (k >= 1) return {static_cast<int>(k * kBaseWidth), static_cast<int>(k * kBaseHeight)};
    const Size fitted = fit43(maxW, maxH);
    // Below this nothing is readable; the window manager may still shrink it.
    if (fitted.width < kBaseWidth / 2) return {kBaseWidth / 2, kBaseHeight / 2};
    return fitted;
}

Rect screenViewport(Size output) {
    const Size s = fit43(output.width, output.height);
    if (s.width <= 0 || s.height <= 0) return {};
    return {(output.width - s.width) / 2, (output.height - s.height) / 2, s.width, s.height};
}

int wholeScale(int native, int span) {
    if (native <= 0 || span <= 0) return 0;
    return span / native;
}

Rect mapToViewport(const Rect& native, Size nativeSize, const Rect& viewport) {
    if (nativeSize.width <= 0 || nativeSize.height <= 0) return {};
    auto mapX = [&](int x) {
        return viewport.x + static_cast<int>(std::int64_t{x} * viewport.width / nativeSize.width);
    };
    auto mapY = [&](int y) {
        return viewport.y + static_cast<int>(std::int64_t{y} * viewport.height / nativeSize.height);
    };
    const int x0 = mapX(native.x), x1 = mapX(native.x + native.width);
    const int y0 = mapY(native.y), y1 = mapY(native.y + native.height);
    // A line of the emulated screen stays visible however small the window.
    return {x0, y0, std::max(x1 - x0, native.width > 0 ? 1 : 0), std::max(y1 - y0, native.height > 0 ? 1 : 0)};
}

Rect cursorRect(const ModeGeometry& geometry, int row, int col) {
    row = std::clamp(row, 1, geometry.rows);
    col = std::clamp(col, 1, geometry.cols);
    const int thickness = geometry.cellHeight >= 16 ? 2 : 1;
    const int top = geometry.cellHeight - thickness - (geometry.cellHeight >= 16 ? 1 : 0);
    return {(col - 1) * geometry.cellWidth, (row - 1) * geometry.cellHeight + top, geometry.cellWidth, thickness};
}

}  // namespace kukka::pixels
