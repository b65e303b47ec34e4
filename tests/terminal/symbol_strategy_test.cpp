// The symbol strategy on real screens: line pieces at the centred cells, the picture's whole area in symbols.
#include <gtest/gtest.h>

#include <regex>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/terminal/line_symbols.hpp"
#include "frontends/terminal/symbol_strategy.hpp"
#include "program/quiz/shape_figures.hpp"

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

// Terminals whose cells are larger than their images may be: every graphics cell of every screen
// shows, as part of an image no larger than the terminal takes or as a symbol, and a screen's
// images stay within a few MB.
struct LargeCells {
    const char* name;
    TerminalCapabilities caps;
};

class LargeCellsTest : public ::testing::TestWithParam<LargeCells> {};

std::vector<std::pair<int, int>> sixelSizes(const std::string& images) {
    std::vector<std::pair<int, int>> out;
    static const std::regex raster("\"1;1;([0-9]+);([0-9]+)");
    for (auto it = std::sregex_iterator(images.begin(), images.end(), raster); it != std::sregex_iterator(); ++it)
        out.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return out;
}

TEST_P(LargeCellsTest, EveryScreenShowsWithinWhatTheTerminalTakes) {
    const TerminalCapabilities& caps = GetParam().caps;
    const Display figures = screenOf([](Console& c) {
        c.setMode(ScreenMode::Vga16);
        drawShapeFigures(c, originalCatalogue());
        c.sleepSeconds(0);
    });
    const Display picture = screenOf([](Console& c) {
        c.setMode(ScreenMode::Vga256);
        for (int p = 0; p < 320 * 200; ++p) c.pokeVideo(p, static_cast<std::uint8_t>(1 + p % 200));
        c.sleepSeconds(0);
    });
    const PixelSize largest = largestImage(caps);
    for (const Display* s : {&figures, &picture}) {
        const std::unique_ptr<GraphicsStrategy> strategy = makeGraphicsStrategy(caps);
        const TerminalLayout layout = terminalLayout(s->mode, 80, 30, caps);
        ASSERT_TRUE(layout.fits);
        CellGrid graphics;
        strategy->drawCells(*s, layout, true, 0, s->geometry.rows, graphics);
        strategy->imagesChanged(*s);
        const std::string images = strategy->images(*s, layout);
        EXPECT_LT(images.size(), std::size_t{8} << 20) << "bytes of one screen's images";
        if (caps.drawing == Drawing::Sixel) {
            for (const auto& [w, h] : sixelSizes(images)) {
                EXPECT_LE(w, largest.width);
                EXPECT_LE(h, largest.height);
            }
        }
        int imageCells = 0, symbolCells = 0, blank = 0;
        auto look = [&](int r, int c) {
            const TerminalCell& cell = graphics.at(r, c);
            if (cell.ch == kImageCell) ++imageCells;
            else if (cell.ch != U' ' || cell.bg != 0) ++symbolCells;
            else ++blank;
        };
        if (s->mode == ScreenMode::Vga256) {
            for (int r = layout.top; r < layout.top + layout.rows; ++r)
                for (int c = layout.left; c < layout.left + layout.cols; ++c) look(r, c);
        } else {
            const LineSymbols pieces(*s);
            for (int row = 0; row < s->geometry.rows; ++row)
                for (int col = 0; col < s->geometry.cols; ++col)
                    if (s->cells[static_cast<std::size_t>(row * s->geometry.cols + col)].graphics &&
                        pieces.at(row, col).ch != U' ')
                        look(layout.top + row, layout.left + col);
        }
        EXPECT_EQ(blank, 0) << "graphics cells that show nothing";
        EXPECT_GT(imageCells + symbolCells, 0);
        if (imageCells > 0) {
            EXPECT_FALSE(images.empty()) << "cells kept for images that never come";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, LargeCellsTest,
    ::testing::Values(
        LargeCells{"sixel_20x39", {Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{20, 39}, std::nullopt}},
        LargeCells{"sixel_13x27", {Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{13, 27}, std::nullopt}},
        LargeCells{"sixel_20x39_reported_2000", {Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{20, 39},
                                                 PixelSize{2000, 2000}}},
        LargeCells{"sixel_cells_past_the_limit", {Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{200, 250},
                                                  PixelSize{128, 128}}},
        LargeCells{"kitty_256", {Drawing::Kitty, ColourDepth::TrueColour, 256, PixelSize{256, 256}, std::nullopt}},
        LargeCells{"kitty_usual", {Drawing::Kitty, ColourDepth::TrueColour, 256, PixelSize{10, 20}, std::nullopt}}),
    [](const ::testing::TestParamInfo<LargeCells>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kukka::term
