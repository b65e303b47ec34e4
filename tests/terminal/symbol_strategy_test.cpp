// The symbol strategy on real screens: line pieces at the centred cells, the picture's whole area in symbols.
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/terminal/symbol_strategy.hpp"
#include "quiz/shape_figures.hpp"

namespace kukka::term {
namespace {

using kukka::operator""_cp;

Display screenOf(const std::function<void(Console&)>& body) {
    HeadlessHost host;
    host.type("x");
    runHeadless(host, body);
    return host.frames().front();
}

// The terminal's cells for the screen, every cell drawn.
CellGrid cellsOf(const Display& s, const TerminalLayout& layout, ColourDepth depth = ColourDepth::TrueColour) {
    SymbolStrategy symbols(depth);
    CellGrid graphics, cells;
    symbols.drawCells(s, layout, true, 0, s.geometry.rows, graphics);
    composeCells(s, layout, depth, graphics, cells);
    return cells;
}

TEST(SymbolStrategy, FiguresAsLinePiecesInTheCentredScreen) {
    const Display s = screenOf([](Console& c) {
        c.setMode(ScreenMode::Vga16);
        drawShapeFigures(c, originalCatalogue());
        c.sleepSeconds(0);
    });
    const CellGrid cells = cellsOf(s, terminalLayout(s.mode, 100, 40));
    // The rectangle's corners, 5 rows and 10 columns in; light green on black.
    EXPECT_EQ(cells.at(5 + 6, 10 + 37), (TerminalCell{U'┌', 0x55FF55, 0x000000}));
    EXPECT_EQ(cells.at(5 + 11, 10 + 50).ch, U'┘');
    EXPECT_EQ(cells.at(5 + 9, 10 + 24).ch, U'1');  // the label inside the circle, as text
    EXPECT_EQ(cells.at(0, 0).ch, U' ');
}

TEST(SymbolStrategy, ThePictureFillsItsAreaAndItsTextLiesOverIt) {
    const Display s = screenOf([](Console& c) {
        c.setMode(ScreenMode::Vga256);
        c.setPaletteEntry(40, 63, 0, 0);
        for (int p = 0; p < 320 * 160; ++p) c.pokeVideo(p, 40);
        c.locate(22, 16);
        c.color(15);
        c.printLine("KUVA"_cp);
        c.sleepSeconds(0);
    });
    const TerminalLayout layout = terminalLayout(s.mode, 120, 40);
    const CellGrid cells = cellsOf(s, layout);
    // The red top 4/5 of the screen: red cells from the area's first row, none left of it.
    const TerminalCell& first = cells.at(layout.top, layout.left);
    EXPECT_TRUE(first.bg == 0xFF0000 || (first.ch != U' ' && first.fg == 0xFF0000));
    EXPECT_EQ(cells.at(layout.top, layout.left - 1).bg, 0x000000u);
    const int row = layout.charRow(21), col = layout.colStart(15);
    EXPECT_EQ(cells.at(row, col).ch, U'K');
    // The glyphs' pixels are not drawn a second time as symbols next to the text.
    EXPECT_EQ(cells.at(row + 1, col).ch, U' ');
    // With 256 colours the red is entry 196 of the fixed ones, never one of the themed 16.
    const CellGrid indexed = cellsOf(s, layout, ColourDepth::Indexed256);
    EXPECT_EQ(indexed.at(layout.top + 2, layout.left + 2).bg, kIndexedFlag | 196u);
}

}  // namespace
}  // namespace kukka::term
