// Maps the emulated screen onto terminal cells and works out the layout and the cursor.
#include "frontends/terminal/terminal_frame.hpp"

#include <array>

#include "console/cp437.hpp"
#include "texts/text_layout.hpp"

namespace kukka::term {

// Turns the emulated screen into values a terminal can be driven from, without writing anything
// out itself. The layout comes first, from the mode and the terminal's size; composing the frame,
// placing the cursor and wording the size notice all take it. It must be made for the same mode as
// the screen, since cells are indexed by it without bounds checks.
TerminalLayout terminalLayout(ScreenMode mode, int termCols, int termRows) {
    const ModeGeometry g = geometryOf(mode);
    TerminalLayout layout;
    layout.neededCols = g.cols;
    layout.neededRows = g.rows;
    // With 40 columns, a terminal 80 wide gives scale 2 and one 79 wide stays at 1, so doubling
    // never decides whether the mode fits.
    if (mode == ScreenMode::Vga256 && termCols >= 2 * g.cols) layout.scale = 2;
    layout.cols = g.cols * layout.scale;
    layout.rows = g.rows;
    layout.fits = termCols >= layout.neededCols && termRows >= layout.neededRows;
    return layout;
}

Rgb8 paletteColour(const Display& screen, int index) {
    // The mask keeps the index within 0 to 255: 256 wraps to 0.
    const Rgb6 c = screen.palette[static_cast<std::size_t>(index & 0xFF)];
    return {expand6(c.r), expand6(c.g), expand6(c.b)};
}

void composeFrame(const Display& screen, const TerminalLayout& layout, ColourDepth depth,
                  const TerminalFrame& graphics, TerminalFrame& out) {
    if (out.rows != layout.rows || out.cols != layout.cols) out.resize(layout.rows, layout.cols);
    // Text cells show glyph colour on colour 0, as the glyph's pixels do.
    const TermColour bg = termColour(paletteColour(screen, 0), depth);
    out.background = bg;
    // Colours are converted once per call, on first use; the cache is local because the palette
    // can change between frames.
    std::array<TermColour, 256> fgOf{};
    std::array<bool, 256> known{};
    const int cols = screen.geometry.cols;
    for (int row = 0; row < screen.geometry.rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const Cell& cell = screen.cells[static_cast<std::size_t>(row * cols + col)];
            for (int k = 0; k < layout.scale; ++k) {
                const int tc = col * layout.scale + k;
                TerminalCell& t = out.at(row, tc);
                if (cell.graphics) {
                    // Copied by terminal column, so `graphics` must already be at the layout's
                    // scale.
                    t = graphics.at(row, tc);
                    continue;
                }
                // At scale 2 the glyph takes the left cell and a blank the right.
                const char32_t ch = k == 0 ? kCp437ToUnicode[cell.ch] : U' ';
                if (ch == U' ') {
                    // Equal colours also make blanks compare equal whatever the cell's own
                    // foreground.
                    t = {U' ', bg, bg};  // a blank's foreground never shows
                    continue;
                }
                if (!known[cell.fg]) {
                    fgOf[cell.fg] = termColour(paletteColour(screen, cell.fg), depth);
                    known[cell.fg] = true;
                }
                t = {ch, fgOf[cell.fg], bg};
            }
        }
    }
}

CursorWish cursorFor(const Display& screen, const TerminalLayout& layout) {
    CursorWish wish;
    wish.visible = screen.lineInputActive;
    wish.row = screen.cursorRow;
    // Columns count from 1: column 5 at scale 2 lands on 9.
    wish.col = (screen.cursorCol - 1) * layout.scale + 1;
    return wish;
}

std::string sizeNotice(const TerminalLayout& layout, int termCols, int termRows) {
    const std::string text = fillIn(cp437ToUtf8(texts().frontends.terminalTooSmall),
                                    {std::to_string(layout.neededCols), std::to_string(layout.neededRows),
                                     std::to_string(termCols), std::to_string(termRows)});
    // Cut to the width, counting characters rather than bytes.
    std::string cut;
    int count = 0;
    // decodeUtf8 advances `i`, so the loop has no step of its own.
    for (std::size_t i = 0; i < text.size() && count < termCols;) {
        std::size_t start = i;
        detail::decodeUtf8(text, i);
        cut.append(text, start, i - start);
        ++count;
    }
    return cut;
}

}  // namespace kukka::term
