// Joins are read off the cell edges, the shape of a corner off its pixels.
#include "frontends/terminal/line_symbols.hpp"

#include <algorithm>
#include <array>

namespace kukka::term {

namespace {

enum Join : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };


bool rawLit(const Display& screen, int sx, int sy) {
    if (sx < 0 || sy < 0 || sx >= screen.geometry.width || sy >= screen.geometry.height) return false;
    return screen.pixel(sx, sy) != 0;
}

struct CellView {
    const Display& screen;
    int x0, y0, w, h;
    const LineSymbols* fold = nullptr;
    bool lit(int x, int y) const;  // cell-relative; outside the screen is dark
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

// A drawn corner has a pixel from which both arms run straight on for a while; on a curve the
// straight runs are short in one direction or the other.
constexpr int kCornerArm = 6;

bool sharpCorner(const CellView& c, int dx, int dy) {
    auto run = [&](int x, int y, int sx, int sy) {
        int n = 0;
        while (n < kCornerArm && c.lit(x + sx * (n + 1), y + sy * (n + 1))) ++n;
        return n;
    };
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.lit(x, y) && run(x, y, dx, 0) >= kCornerArm && run(x, y, 0, dy) >= kCornerArm) return true;
    return false;
}

// What one cell's pixels say: where they lie, their colour, and which neighbours they run on into.
struct CellLines {
    int lit = 0, minX = 0, maxX = -1, minY = 0, maxY = -1;
    std::uint8_t colour = 0;
    unsigned joins = 0;
};

bool graphicsAt(const Display& screen, int row, int col) {
    const ModeGeometry& g = screen.geometry;
    return row >= 0 && col >= 0 && row < g.rows && col < g.cols &&
           screen.cells[static_cast<std::size_t>(row * g.cols + col)].graphics;
}

CellView viewOf(const Display& screen, int row, int col, const LineSymbols* fold) {
    const ModeGeometry& g = screen.geometry;
    return CellView{screen, col * g.cellWidth, row * g.cellHeight, g.cellWidth, g.cellHeight, fold};
}

CellLines analyse(const Display& screen, int row, int col, const LineSymbols* fold) {
    const CellView c = viewOf(screen, row, col, fold);
    CellLines a;
    a.minX = c.w;
    a.minY = c.h;
    std::array<int, 256> count{};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (!c.lit(x, y)) continue;
            // A pixel taken over from a spill is dark here; the colour comes from the cell's own.
            const std::uint8_t p = screen.pixel(c.x0 + x, c.y0 + y);
            if (p != 0) ++count[p];
            ++a.lit;
            a.minX = std::min(a.minX, x);
            a.maxX = std::max(a.maxX, x);
            a.minY = std::min(a.minY, y);
            a.maxY = std::max(a.maxY, y);
        }
    if (a.lit == 0) return a;
    for (int i = 1; i < 256; ++i)
        if (count[static_cast<std::size_t>(i)] > count[a.colour]) a.colour = static_cast<std::uint8_t>(i);
    // Only lines join: the pixels of a glyph next door are no part of it.
    if (graphicsAt(screen, row, col - 1) && joinsAcross(c, kLeft)) a.joins |= kLeft;
    if (graphicsAt(screen, row, col + 1) && joinsAcross(c, kRight)) a.joins |= kRight;
    if (graphicsAt(screen, row - 1, col) && joinsAcross(c, kUp)) a.joins |= kUp;
    if (graphicsAt(screen, row + 1, col) && joinsAcross(c, kDown)) a.joins |= kDown;
    return a;
}

// A line that runs along a cell edge pokes a pixel or two into the next cell: that cell shows
// nothing of its own, and the line's own cell does not reach into it.
constexpr int kSpill = 2;

bool isSpill(const CellLines& a, int w, int h) {
    if (a.lit == 0) return false;
    switch (a.joins) {
    case kLeft: return a.maxX < kSpill;
    case kRight: return a.minX >= w - kSpill;
    case kUp: return a.maxY < kSpill;
    case kDown: return a.minY >= h - kSpill;
    default: return false;
    }
}

bool CellView::lit(int x, int y) const {
    if (fold != nullptr) return fold->lit(x0 + x, y0 + y);
    return rawLit(screen, x0 + x, y0 + y);
}

}  // namespace

namespace {
constexpr int kIsSpill = 16;
}  // namespace

LineSymbols::LineSymbols(const Display& screen)
    : screen_(screen), memo_(static_cast<std::size_t>(screen.geometry.rows * screen.geometry.cols), -1) {}

int LineSymbols::rawState(int row, int col) const {
    const ModeGeometry& g = screen_.geometry;
    if (row < 0 || col < 0 || row >= g.rows || col >= g.cols) return 0;
    signed char& memo = memo_[static_cast<std::size_t>(row * g.cols + col)];
    if (memo < 0) {
        int state = 0;
        if (graphicsAt(screen_, row, col)) {
            const CellLines a = analyse(screen_, row, col, nullptr);
            state = static_cast<int>(a.joins) | (isSpill(a, g.cellWidth, g.cellHeight) ? kIsSpill : 0);
        }
        memo = static_cast<signed char>(state);
    }
    return memo;
}

bool LineSymbols::spill(int row, int col) const { return (rawState(row, col) & kIsSpill) != 0; }

bool LineSymbols::spillFrom(int row, int col, unsigned towards) const {
    return rawState(row, col) == (kIsSpill | static_cast<int>(towards));
}

bool LineSymbols::lit(int sx, int sy) const {
    const ModeGeometry& g = screen_.geometry;
    if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) return false;
    const int row = sy / g.cellHeight, col = sx / g.cellWidth;
    if (spill(row, col)) return false;
    if (screen_.pixel(sx, sy) != 0) return true;
    const int x = sx - col * g.cellWidth, y = sy - row * g.cellHeight;
    // A spill joins only the cell it came from, so its pixel next to this edge is this line's.
    if (x == g.cellWidth - 1 && rawLit(screen_, sx + 1, sy) && spillFrom(row, col + 1, kLeft)) return true;
    if (x == 0 && rawLit(screen_, sx - 1, sy) && spillFrom(row, col - 1, kRight)) return true;
    if (y == g.cellHeight - 1 && rawLit(screen_, sx, sy + 1) && spillFrom(row + 1, col, kUp)) return true;
    if (y == 0 && rawLit(screen_, sx, sy - 1) && spillFrom(row - 1, col, kDown)) return true;
    return false;
}


LineSymbol LineSymbols::at(int row, int col) const {
    const Display& screen = screen_;
    LineSymbol s;
    if (spill(row, col)) return s;
    const CellView c = viewOf(screen, row, col, this);
    const CellLines a = analyse(screen, row, col, this);
    if (a.lit == 0) return s;
    s.colour = a.colour;
    const int minX = a.minX, maxX = a.maxX, minY = a.minY, maxY = a.maxY;
    const unsigned joins = a.joins;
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
