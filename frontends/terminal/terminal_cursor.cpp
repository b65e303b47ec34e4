// The input cursor as a character cell: '_' shows in every character set and every font.
#include "frontends/terminal/terminal_cursor.hpp"

namespace kukka::term {

void drawInputCursor(const Display& screen, const CursorWish& where, ColourDepth depth, CellGrid& grid) {
    if (!where.visible) return;
    const int row = where.row - 1, col = where.col - 1;
    if (row < 0 || row >= grid.rows || col < 0 || col >= grid.cols) return;
    TerminalCell& cell = grid.at(row, col);
    if (cell.ch == kImageCell) return;
    // The cursor waits after the typed text, on a blank: the line in the colour the next key will have.
    cell.ch = U'_';
    cell.fg = termColour(paletteColour(screen, screen.foreground), depth);
}

}  // namespace kukka::term
