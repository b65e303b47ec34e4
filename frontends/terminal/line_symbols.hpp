// One symbol per graphics cell from the line pixels under it: box-drawing pieces that join their neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "console/display.hpp"

namespace kukka::term {

struct LineSymbol {
    char32_t ch = U' ';         // U' ' where the cell holds no line
    std::uint8_t colour = 0;    // palette index of the line
};

// The line pieces of one screen. A piece joins a neighbour only where the line's pixels run on
// into that neighbour, so frames meet at their corners and lines stop where they end.
class LineSymbols {
public:
    explicit LineSymbols(const Display& screen);

    // The piece for text cell (row, col), 0-based.
    LineSymbol at(int row, int col) const;

    // The pixels as the pieces see them: a line's pixel or two poked over a cell edge counts as
    // the line's own, on the edge of the cell it runs in.
    bool lit(int sx, int sy) const;

private:
    int rawState(int row, int col) const;
    bool spillFrom(int row, int col, unsigned towards) const;
    bool spill(int row, int col) const;

    const Display& screen_;
    mutable std::vector<signed char> memo_;  // per cell: its raw joins and whether it is a spill
};

}  // namespace kukka::term
