// What the terminal should show for a screen: one character and two colours per terminal cell.
#pragma once

#include <string>
#include <vector>

#include "console/display.hpp"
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

struct TerminalFrame {
    int rows = 0;
    int cols = 0;
    TermColour background = 0;  // what the screen is cleared to
    std::vector<TerminalCell> cells;

    void resize(int r, int c) {
        rows = r;
        cols = c;
        cells.assign(static_cast<std::size_t>(r * c), TerminalCell{});
    }
    TerminalCell& at(int row, int col) { return cells[static_cast<std::size_t>(row * cols + col)]; }  // 0-based
    const TerminalCell& at(int row, int col) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
};

// How a screen mode sits in a terminal of a given size.
struct TerminalLayout {
    bool fits = false;
    int scale = 1;        // terminal columns per screen column
    int cols = 0;         // frame size in terminal cells
    int rows = 0;
    int neededCols = 0;   // the least terminal that shows the mode
    int neededRows = 0;
};

// 40-column text is drawn two terminal columns wide where the terminal has room,
// which keeps the 320x200 picture near its shape.
TerminalLayout terminalLayout(ScreenMode mode, int termCols, int termRows);

Rgb8 paletteColour(const Display& screen, int index);

// The frame for the screen: text cells from the text grid, graphics cells copied from
// `graphics` (a frame of the same size filled from the pixels).
void composeFrame(const Display& screen, const TerminalLayout& layout, ColourDepth depth,
                  const TerminalFrame& graphics, TerminalFrame& out);

struct CursorWish {
    bool visible = false;
    int row = 1;  // terminal cell, 1-based
    int col = 1;
};
// The cursor shows only while a line is being typed, at the input position.
CursorWish cursorFor(const Display& screen, const TerminalLayout& layout);

// The notice shown in place of a screen that does not fit.
std::string sizeNotice(const TerminalLayout& layout, int termCols, int termRows);

}  // namespace kukka::term
