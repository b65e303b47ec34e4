// One symbol per graphics cell from the line pixels under it: box-drawing pieces that join their neighbours.
#pragma once

#include <cstdint>

#include "console/display.hpp"

namespace kukka::term {

struct LineSymbol {
    char32_t ch = U' ';         // U' ' where the cell holds no line
    std::uint8_t colour = 0;    // palette index of the line
};

// The line piece for text cell (row, col), 0-based: it joins a neighbour only where the line's
// pixels run on into that neighbour, so frames meet at their corners and lines stop where they end.
LineSymbol lineSymbolAt(const Display& screen, int row, int col);

}  // namespace kukka::term
