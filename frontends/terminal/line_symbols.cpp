// Joins are read off the cell edges, the shape of a corner off its pixels.
#include "frontends/terminal/line_symbols.hpp"

#include <array>

namespace kukka::term {

namespace {

enum Join : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

struct CellView {
    const Display& screen;
    int x0, y0, w, h;
    bool lit(int x, int y) const {  // cell-relative; outside the screen is dark
        const int sx = x0 + x, sy = y0 + y;
        if (sx < 0 || sy < 0 || sx >= screen.geometry.width || sy >= screen.geometry.height) return false;
        return screen.pixel(sx, sy) != 0;
    }
};

// Whether lit pixels on this cell's edge touch lit pixels just over it in the neighbour (diagonal
// steps count, but only into that neighbour, so both cells see the same join).
bool joinsAcross(const CellView& c, Join side) {
    if (side == kLeft || side == kRight) {
        const int x = side == kLeft ? 0 : c.w - 1, over = side == kLeft ? -1 : c.w;
        for (int y = 0; y < c.h; ++y)
            for (int dy = -1; dy <= 1; ++dy)
                if (y + dy >= 0 && y + dy < c.h && c.lit(x, y) && c.lit(over, y + dy)) return true;
        return false;
    }
    const int y = side == kUp ? 0 : c.h - 1, over = side == kUp ? -1 : c.h;
    for (int x = 0; x < c.w; ++x)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < c.w && c.lit(x, y) && c.lit(x + dx, over)) return true;
    return false;
}

// A drawn corner has a pixel with a straight neighbour along both of its arms; a curve steps diagonally.
bool sharpCorner(const CellView& c, int dx, int dy) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.lit(x, y) && c.lit(x + dx, y) && c.lit(x, y + dy)) return true;
    return false;
}

}  // namespace

LineSymbol lineSymbolAt(const Display& screen, int row, int col) {
    const ModeGeometry& g = screen.geometry;
    const CellView c{screen, col * g.cellWidth, row * g.cellHeight, g.cellWidth, g.cellHeight};
    std::array<int, 256> count{};
    int lit = 0, minX = c.w, maxX = -1, minY = c.h, maxY = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const std::uint8_t p = screen.pixel(c.x0 + x, c.y0 + y);
            if (p == 0) continue;
            ++count[p];
            ++lit;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    LineSymbol s;
    if (lit == 0) return s;
    for (int i = 1; i < 256; ++i)
        if (count[static_cast<std::size_t>(i)] > count[s.colour]) s.colour = static_cast<std::uint8_t>(i);

    // Only lines join: the pixels of a glyph next door are no part of it.
    auto graphicsAt = [&](int r, int k) {
        return r >= 0 && k >= 0 && r < g.rows && k < g.cols && screen.cells[static_cast<std::size_t>(r * g.cols + k)].graphics;
    };
    unsigned joins = 0;
    if (graphicsAt(row, col - 1) && joinsAcross(c, kLeft)) joins |= kLeft;
    if (graphicsAt(row, col + 1) && joinsAcross(c, kRight)) joins |= kRight;
    if (graphicsAt(row - 1, col) && joinsAcross(c, kUp)) joins |= kUp;
    if (graphicsAt(row + 1, col) && joinsAcross(c, kDown)) joins |= kDown;
    const int halfW = c.w / 2, halfH = c.h / 2;
    switch (joins) {
    case 0: {
        // A line that starts and ends inside the cell: its longer way, scaled to the cell's shape.
        const int wide = (maxX - minX + 1) * c.h, tall = (maxY - minY + 1) * c.w;
        s.ch = wide >= tall ? U'─' : U'│';
        break;
    }
    case kLeft: s.ch = maxX < halfW ? U'╴' : U'─'; break;
    case kRight: s.ch = minX >= halfW ? U'╶' : U'─'; break;
    case kUp: s.ch = maxY < halfH ? U'╵' : U'│'; break;
    case kDown: s.ch = minY >= halfH ? U'╷' : U'│'; break;
    case kLeft | kRight: s.ch = U'─'; break;
    case kUp | kDown: s.ch = U'│'; break;
    case kRight | kDown: s.ch = sharpCorner(c, 1, 1) ? U'┌' : U'╭'; break;
    case kLeft | kDown: s.ch = sharpCorner(c, -1, 1) ? U'┐' : U'╮'; break;
    case kRight | kUp: s.ch = sharpCorner(c, 1, -1) ? U'└' : U'╰'; break;
    case kLeft | kUp: s.ch = sharpCorner(c, -1, -1) ? U'┘' : U'╯'; break;
    case kUp | kDown | kRight: s.ch = U'├'; break;
    case kUp | kDown | kLeft: s.ch = U'┤'; break;
    case kLeft | kRight | kDown: s.ch = U'┬'; break;
    case kLeft | kRight | kUp: s.ch = U'┴'; break;
    default: s.ch = U'┼'; break;
    }
    return s;
}

}  // namespace kukka::term
