// How a screen sits in a terminal of a given size, and the cells that show it there.
#pragma once

#include <string>
#include <vector>

#include "console/display.hpp"
#include "frontends/terminal/cell_grid.hpp"
#include "frontends/terminal/terminal_capabilities.hpp"
#include "frontends/terminal/terminal_colour.hpp"
#include "texts/texts.hpp"

namespace kukka::term {

// The most of a terminal that is drawn; a larger one shows the screen in this part of it, at its
// top left, which keeps the cells and their copies to a few MB.
constexpr int kMostCols = 800;
constexpr int kMostRows = 400;

// How a screen mode sits in a terminal of a given size. The cell grid covers the whole terminal;
// the screen shows in an area of it, centred.
struct TerminalLayout {
    bool fits = false;
    int neededCols = 0;   // the least terminal that shows the mode
    int neededRows = 0;
    int termCols = 0;     // the whole terminal
    int termRows = 0;
    int top = 0;          // the screen's area, in cells
    int left = 0;
    int cols = 0;
    int rows = 0;
    int textCols = 0;     // the screen's text grid spread over the area
    int textRows = 0;
    int imageWidth = 0;   // a pixel protocol's picture, from the area's first cell
    int imageHeight = 0;

    // First terminal row and column of text cell (row, col), 0-based, and the cell that shows its character.
    int rowStart(int row) const { return top + row * rows / textRows; }
    int colStart(int col) const { return left + col * cols / textCols; }
    int charRow(int row) const { return top + (2 * row + 1) * rows / (2 * textRows); }
};

// The 16-colour screen and the start-up text go one cell to one cell. The 320x200 picture is
// shown at 4:3 in the largest area that fits: from the cell size where the terminal told it
// (cells of 1:2 otherwise), as a pixel image of that size where the terminal has an image
// protocol.
TerminalLayout terminalLayout(ScreenMode mode, int termCols, int termRows, const TerminalCapabilities& caps = {});

// The largest image the terminal shows: the sixel limit it reported, else one every sixel terminal
// shows; for kitty, what a large monitor holds.
PixelSize largestImage(const TerminalCapabilities& caps);

Rgb8 paletteColour(const Display& screen, int index);

// The cells that show the screen: text cells from the text grid, graphics cells copied from
// `graphics` (a grid of the same size filled from the pixels). In the picture's area every
// cell comes from `graphics`, with the text's characters over it except on image cells.
void composeCells(const Display& screen, const TerminalLayout& layout, ColourDepth depth,
                  const CellGrid& graphics, CellGrid& out);

struct CursorWish {
    bool visible = false;
    int row = 1;  // terminal cell, 1-based
    int col = 1;
};
// The cursor shows only while a line is being typed, at the input position.
CursorWish cursorFor(const Display& screen, const TerminalLayout& layout);

// The notice shown in place of a screen that does not fit, one string a terminal row.
std::vector<std::string> sizeNotice(const FrontendTexts& texts, const TerminalLayout& layout, int termCols,
                                    int termRows);

}  // namespace kukka::term
