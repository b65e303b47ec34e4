// Pixel drawing: lines, circles, the palette and direct video memory writes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/console.hpp"

namespace kukka {

// Points outside the frame are dropped one by one, so the shape routines may pass unclipped
// coordinates. A drawn point also flags its text cell as graphics and marks its own pixel row for
// the next present.
void Console::plot(int x, int y) {
    const ModeGeometry& g = screen_.geometry;
    if (screen_.mode == ScreenMode::StartupText) return;  // text mode has no pixels to draw on
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return;
    screen_.pixels[static_cast<std::size_t>(y * g.width + x)] = screen_.foreground;
    screen_.cells[static_cast<std::size_t>((y / g.cellHeight) * g.cols + x / g.cellWidth)].graphics = true;
    markRows(y, y + 1);
}

void Console::drawLine(int x1, int y1, int x2, int y2) {
    // Bresenham, both end points drawn.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    // dy is held as a negative number, so err is the sum of both distances and one signed value
    // steers both axes.
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        // e2 is taken once, before either step, because the first test changes err and the second
        // must still see the old value. From (0,0) to (3,1), dx is 3, dy is -1 and err starts at
        // 2; the points are (0,0), (1,0), (2,1), (3,1).
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void Console::drawCircle(int cx, int cy, double radius) {
    const int rx = static_cast<int>(std::lround(radius));
    // 320x200 pixels are taller than wide on a 4:3 screen: flatten so it looks round.
    const int ry = screen_.mode == ScreenMode::Vga256 ? static_cast<int>(std::lround(radius * 5.0 / 6.0)) : rx;
    // A radius that rounds below zero draws nothing, while one that rounds to 0 draws the centre
    // point.
    if (rx < 0) return;
    // Both outlines are computed for one quarter around the origin and mirrored here. Points on an
    // axis are plotted twice, which does no harm because plot just stores the colour.
    auto plot4 = [&](int x, int y) {
        plot(cx + x, cy + y);
        plot(cx - x, cy + y);
        plot(cx + x, cy - y);
        plot(cx - x, cy - y);
    };
    // Small radii in Vga256 also come this way: radius 3 flattens to 2.5, which rounds back to 3.
    // Radius 60 gives 60 by 50 and takes the ellipse below.
    if (rx == ry) {
        // Midpoint circle.
        int x = rx, y = 0, err = 1 - rx;
        // Only an eighth is walked, and swapping x and y gives the rest. For radius 3 the points
        // are (3,0), (3,1) and (2,2), then x falls below y.
        while (x >= y) {
            plot4(x, y);
            plot4(y, x);
            ++y;
            if (err < 0) {
                err += 2 * y + 1;
            } else {
                --x;
                err += 2 * (y - x) + 1;
            }
        }
        return;
    }
    // Midpoint ellipse.
    const double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
    double x = 0, y = ry;
    double d1 = b2 - a2 * ry + 0.25 * a2;
    // While the outline is flatter than 45 degrees, x moves every step and y only sometimes, so no
    // column is left out. With 60 by 50 this lasts while x is below 1.44 y.
    while (b2 * x < a2 * y) {
        plot4(static_cast<int>(x), static_cast<int>(y));
        if (d1 < 0) {
            d1 += b2 * (2 * x + 3);
        } else {
            // The update uses x and y as they were before the step, so it must come before both
            // are changed.
            d1 += b2 * (2 * x + 3) + a2 * (-2 * y + 2);
            --y;
        }
        ++x;
    }
    // The steep part carries on from the x and y the first loop left. Here y drops every step and
    // x moves only when d2 is not positive; y = 0 is still drawn, which closes the outline.
    double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        plot4(static_cast<int>(x), static_cast<int>(y));
        if (d2 > 0) {
            d2 += a2 * (-2 * y + 3);
        } else {
            d2 += b2 * (2 * x + 2) + a2 * (-2 * y + 3);
            ++x;
        }
        --y;
    }
}

// The index wraps to 0..255, so 256 sets entry 0. No rows are marked, since pixels hold palette
// indices and don't change.
void Console::setPaletteEntry(int index, int red, int green, int blue) {
    // The DAC keeps the low six bits of each component.
    screen_.palette[static_cast<std::size_t>(index & 0xFF)] = {
        static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63), static_cast<std::uint8_t>(blue & 63)};
    damage_.palette = true;
}

void Console::pokeVideo(int offset, int value) {
    const ModeGeometry& g = screen_.geometry;
    const auto byte = static_cast<std::uint8_t>(value);
    // Offsets outside the 64 KB range are counted and dropped in any mode; in text mode an offset
    // within it does nothing and is not counted.
    if (offset < 0 || offset > 0xFFFF) {
        ++pokesOutsideFrame_;
        return;
    }
    if (screen_.mode == ScreenMode::Vga256) {
        if (offset >= g.width * g.height) {  // video memory beyond the visible frame
            ++pokesOutsideFrame_;
            return;
        }
        const int x = offset % g.width, y = offset / g.width;
        screen_.pixels[static_cast<std::size_t>(offset)] = byte;
        screen_.cells[static_cast<std::size_t>((y / g.cellHeight) * g.cols + x / g.cellWidth)].graphics = true;
        markRows(y, y + 1);
    } else if (screen_.mode == ScreenMode::Vga16) {
        // Planar mode with all four planes enabled: each bit is one pixel, colour 15 or 0.
        const int firstPixel = offset * 8;
        if (firstPixel >= g.width * g.height) {
            ++pokesOutsideFrame_;
            return;
        }
        const int x0 = firstPixel % g.width, y = firstPixel / g.width;
        for (int b = 0; b < 8; ++b)
            screen_.pixels[static_cast<std::size_t>(firstPixel + b)] = (byte & (0x80 >> b)) ? 15 : 0;
        screen_.cells[static_cast<std::size_t>((y / g.cellHeight) * g.cols + x0 / g.cellWidth)].graphics = true;
        markRows(y, y + 1);
    }
}

void Console::describeGraphics(int firstRow, int lastRow, std::string_view cp437) {
    const int rows = screen_.geometry.rows;
    firstRow = std::clamp(firstRow, 1, rows);
    // The lower bound is the clamped firstRow, so a reversed range such as 5 to 2 becomes row 5
    // alone. Entries pile up until cls or a mode change clears them.
    lastRow = std::clamp(lastRow, firstRow, rows);
    screen_.graphics.push_back({firstRow, lastRow, std::string(cp437)});
}

}  // namespace kukka
