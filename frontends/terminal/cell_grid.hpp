// What a terminal shows or should show: one character and two colours per terminal cell.
#pragma once

#include <cstddef>
#include <vector>

#include "frontends/terminal/terminal_colour.hpp"

namespace kukka::term {

// A cell covered by an image (sixel, kitty): never written as text.
constexpr char32_t kImageCell = 0;

struct TerminalCell {
    char32_t ch = U' ';
    TermColour fg = 0;
    TermColour bg = 0;
    bool operator==(const TerminalCell&) const = default;
};

struct CellGrid {
    int rows = 0;
    int cols = 0;
    TermColour background = 0;  // what the screen is cleared to
    std::vector<TerminalCell> cells;

    void resize(int r, int c) {
        rows = r;
        cols = c;
        cells.assign(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), TerminalCell{});
    }
    TerminalCell& at(int row, int col) { return cells[index(row, col)]; }  // 0-based
    const TerminalCell& at(int row, int col) const { return cells[index(row, col)]; }

private:
    std::size_t index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
    }
};

}  // namespace kukka::term
