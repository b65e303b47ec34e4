// Frames from real console screens, diffed into bytes and replayed on a model terminal.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/terminal/terminal_renderer.hpp"
#include "tests/terminal/terminal_model.hpp"
#include "tests/support/terminal_bytes.hpp"

namespace kukka::term {

// The colour depth by name in the test's parameter.
inline void PrintTo(ColourDepth depth, std::ostream* os) {
    *os << (depth == ColourDepth::TrueColour ? "TrueColour" : "Indexed256");
}

namespace {

using kukka::test::Bytes;
using kukka::test::HasBytes;
using kukka::test::LacksBytes;
using testing::TermModel;

// A graphics cell as the fixture's stand-in for chafa: recognisable, never a text character.
constexpr TerminalCell kMarker{U'▒', 0x00FF0000 | 0, 0x000000FF};

// Carries a console screen the whole way to the terminal: screensOf() records it, render()
// composes it into cells, the renderer turns the cells into bytes, and the model replays those
// bytes and is compared with the cells. Renderer and model keep their state between calls, so
// several render() calls in one test check the differences between frames as well.
class RendererTest : public ::testing::TestWithParam<ColourDepth> {
protected:
    // Screens presented by the console while running body on a scripted headless host.
    std::vector<Display> screensOf(const std::function<void(Console&)>& body, std::string_view keys = {}) {
        HeadlessHost host;
        // The keys are queued before the body runs, so a body that waits for input finds them
        // there.
        host.type(keys);
        runHeadless(host, body);
        std::vector<Display> screens = host.frames();
        // The last screen is added behind the presented frames, so the list has at least one entry
        // and front() is valid.
        screens.push_back(*host.lastScreen());
        return screens;
    }

    // Renders one screen, replays the bytes on the model and checks that it shows the cells.
    std::string render(const Display& screen) {
        // The layout takes columns before rows, while TermModel takes rows before columns. Both
        // must describe the same 80 by 30 terminal or the comparison below is meaningless.
        const TerminalLayout layout = terminalLayout(screen.mode, 80, 30);
        graphics.resize(layout.termRows, layout.termCols);
        // Refilled for every frame, so a marker found in the cells or the model can only have come
        // from the graphics and not from text.
        std::fill(graphics.cells.begin(), graphics.cells.end(), kMarker);
        composeCells(screen, layout, GetParam(), graphics, cells);
        // The bytes hold only what changed since the last update. Every result therefore has to
        // reach the model, in order, or the two drift apart and later comparisons fail.
        const std::string bytes = renderer.update(cells, cursorFor(screen, layout));
        EXPECT_TRUE(model.apply(bytes)) << "unknown sequence in the output";
        EXPECT_EQ(model.differences(cells), "") << "cells that differ from the wanted ones";
        return bytes;
    }

    TerminalRenderer renderer;
    TermModel model{30, 80};
    CellGrid graphics;
    CellGrid cells;
};

// A menu screen with frame lines, coloured text and a line input that stays open. Console rows and
// columns count from 1 and the model's cells from 0: the title starts in column 2 with 27 blanks,
// so its P stands in column 29, which is model.at(1, 28).
void menuLike(Console& c) {
    c.setMode(ScreenMode::Vga16);
    c.color(7);
    // These coordinates are pixels, not text cells. Both lines pass through the top left character
    // cell, which is why that cell is expected to come from the graphics.
    c.drawLine(1, 1, 638, 1);
    c.drawLine(1, 1, 1, 300);
    c.locate(2, 2);
    c.color(2);
    c.printLine("                           PÄÄVALIKKO"_cp);
    c.locate(28, 5);
    c.color(10);
    c.printLine("                                                            (c) Koetin 1999"_cp);
    c.locate(23, 1);
    (void)c.inputText("Näpäytä numeroa"_cp);
}

TEST_P(RendererTest, FirstFrameClearsAndShowsEveryCell) {
    const auto screens = screensOf(menuLike);
    const std::string bytes = render(screens.front());
    // At the start the renderer knows nothing of what the terminal shows, so the first frame has
    // to clear it before it can rely on blank cells.
    EXPECT_PRED_FORMAT2(HasBytes, bytes, "\x1b[2J");
    EXPECT_EQ(model.at(1, 28).ch, U'P');
    EXPECT_EQ(model.at(1, 29).ch, U'Ä');
    EXPECT_EQ(model.at(0, 0).ch, kMarker.ch);  // the frame line's cell comes from the graphics
}

TEST_P(RendererTest, AnUnchangedScreenWritesNothing) {
    const auto screens = screensOf(menuLike);
    render(screens.front());
    // render() still compares the model with the cells, so this proves both that nothing was sent
    // and that nothing needed to be.
    EXPECT_EQ(render(screens.front()), "");
}

TEST_P(RendererTest, EchoOfATypedKeyWritesAFewBytesAndTheCursorFollows) {
    const auto screens = screensOf(menuLike, "1ä\b");
    // The screen before the keys and one after each of the three keys.
    ASSERT_GE(screens.size(), 4u);
    render(screens[0]);
    EXPECT_TRUE(model.cursorVisible());
    EXPECT_EQ(model.cursorRow(), 23);
    // The prompt is 7 + 1 + 7 characters and inputText() adds "? ", 17 in all, so the cursor waits
    // in column 18.
    EXPECT_EQ(model.cursorCol(), 18);  // after "Näpäytä numeroa? "
    for (std::size_t k = 1; k < 4; ++k) {
        const std::string bytes = render(screens[k]);
        // Eight bytes leave room for a character and a short cursor movement, but not for
        // rewriting the line or for a long absolute move with colours.
        EXPECT_LE(bytes.size(), 8u) << "step " << k << " wrote more than one cell's worth: "
                                    << Bytes{bytes};
        EXPECT_PRED_FORMAT2(LacksBytes, bytes, "\x1b[2J");
    }
    // The cursor methods count from 1 and at() from 0, so row 23, column 18 is the cell (22, 17).
    EXPECT_EQ(model.at(22, 17).ch, U'1');
    EXPECT_EQ(model.at(22, 18).ch, U' ');  // the ä is gone again
    EXPECT_EQ(model.cursorCol(), 19);
}

TEST_P(RendererTest, ScatteredChangesLandInTheirOwnCells) {
    // The first wait presents an empty screen and the second one all four letters, so a single
    // update has to reach places far apart. The c stands in the last column, where a terminal's
    // cursor does not simply move one further, and the d comes after it on the next row.
    const auto screens = screensOf([](Console& c) {
        c.setMode(ScreenMode::Vga16);
        c.sleepSeconds(0);
        c.locate(3, 5);
        c.printInline("a"_cp);
        c.locate(4, 40);
        c.printInline("b"_cp);
        c.locate(4, 80);
        c.printInline("c"_cp);
        c.locate(5, 2);
        c.printInline("d"_cp);
        c.sleepSeconds(0);
    }, "xy");
    render(screens[0]);
    render(screens[1]);
    EXPECT_EQ(model.at(3, 39).ch, U'b');
    EXPECT_EQ(model.at(4, 1).ch, U'd');
}

// A wait for a key is no line input, so the cursor must not be shown, although the console has a
// text position after the printed line.
TEST_P(RendererTest, CursorHiddenOutsideLineInput) {
    const auto screens = screensOf([](Console& c) {
        c.setMode(ScreenMode::Vga16);
        c.printLine("odota"_cp);
        c.sleepSeconds(0);
    }, "x");
    render(screens.front());
    EXPECT_FALSE(model.cursorVisible());
}

TEST_P(RendererTest, ScrollingPaletteAndModeChangesStayInStep) {
    const auto screens = screensOf([](Console& c) {
        c.setMode(ScreenMode::Vga16);
        for (int i = 0; i < 40; ++i) {
            c.color(i % 16);
            c.printLine("rivi " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i), 'x'));
            if (i % 7 == 0) c.sleepSeconds(0);
        }
        c.cls();
        c.locate(30, 1);
        // Filling the very last cell is the delicate case: a terminal that wrapped after it would
        // scroll the whole screen up by one row.
        c.printInline(std::string(80, '#'));  // the last row, to its last column
        c.sleepSeconds(0);
        c.setMode(ScreenMode::Vga256);
        c.color(15);
        c.printLine("KUVA.BMP"_cp);
        c.sleepSeconds(0);
        // The palette changes after the text was printed. No character differs between these two
        // screens, so the renderer has to notice the change by the cells' colours.
        c.setPaletteEntry(15, 63, 0, 0);
        c.setPaletteEntry(0, 0, 0, 20);
        c.sleepSeconds(0);
    }, "abcdefghij");
    // Six waits in the loop and three after it.
    ASSERT_GE(screens.size(), 9u);
    for (const Display& s : screens) {
        const TerminalLayout layout = terminalLayout(s.mode, 80, 30);
        // The start-up text screen is not drawn through the cells in this test, so it is passed
        // over.
        if (s.mode == ScreenMode::StartupText) continue;
        if (cells.cols != layout.cols) model = TermModel(30, 80);  // a mode change clears the terminal
        render(s);
    }
}

TEST_P(RendererTest, FortyColumnTextSpreadsOverThePicturesArea) {
    const auto screens = screensOf([](Console& c) {
        c.setMode(ScreenMode::Vga256);
        c.locate(22, 16);
        c.printLine("HIPPI"_cp);
        c.sleepSeconds(0);
    }, "x");
    render(screens.front());
    // Row 22 of 25 on 30 rows: its middle lies in terminal row 26.
    EXPECT_EQ(cells.cols, 80);
    // Each of the 40 columns takes two of the terminal's 80: column 16 is index 15 and lands at
    // 30. For the row, (22 - 0.5) * 30 / 25 = 25.8, which lies in index 25.
    EXPECT_EQ(model.at(25, 30).ch, U'H');
    // The second half of a doubled column stays blank, so the next letter stands at 32.
    EXPECT_EQ(model.at(25, 31).ch, U' ');
    EXPECT_EQ(model.at(25, 32).ch, U'I');
}

TEST_P(RendererTest, ImageCellsAreNeverWritten) {
    const auto screens = screensOf([](Console& c) {
        c.setMode(ScreenMode::Vga256);
        for (int x = 0; x < 320; ++x) c.pokeVideo(x, 40);
        c.sleepSeconds(0);
    }, "x");
    // Goes the steps of render() by hand, because render() would fill the graphics with markers
    // alone.
    const Display& s = screens.front();
    const TerminalLayout layout = terminalLayout(s.mode, 80, 30);
    graphics.resize(layout.termRows, layout.termCols);
    // The image over the first row only; the rest of the area holds symbols.
    std::fill(graphics.cells.begin(), graphics.cells.end(), kMarker);
    // The cells lie row by row, 80 to a row, so the first 80 are the terminal's top row.
    std::fill(graphics.cells.begin(), graphics.cells.begin() + 80, TerminalCell{kImageCell, 0, 0});
    composeCells(s, layout, GetParam(), graphics, cells);
    const std::string bytes = renderer.update(cells, cursorFor(s, layout));
    ASSERT_TRUE(model.apply(bytes));
    EXPECT_EQ(model.differences(cells), "");
    for (int col = 0; col < 80; ++col) EXPECT_EQ(model.at(0, col).ch, U' ');  // left as the clear made it
}

// An update that clears and carries an image has a fixed order: clear, image, cursor. Only the
// order of the bytes is examined here; they are not replayed on the model.
TEST_P(RendererTest, ImagesComeAfterTheClearAndTheCursorIsPlacedAfterThem) {
    const auto screens = screensOf(menuLike);
    const Display& s = screens.front();
    const TerminalLayout layout = terminalLayout(s.mode, 80, 30);
    graphics.resize(layout.termRows, layout.termCols);
    std::fill(graphics.cells.begin(), graphics.cells.end(), TerminalCell{kImageCell, 0, 0});
    composeCells(s, layout, GetParam(), graphics, cells);
    const std::string image = "\x1bPq#0!80~\x1b\\";
    // The renderer gets the image as finished bytes, and the test looks for them unchanged in the
    // output.
    const std::string bytes = renderer.update(cells, cursorFor(s, layout), image);
    // A clear after the image would wipe it (kitty and mlterm showed black so).
    const std::size_t clear = bytes.find("\x1b[2J"), at = bytes.find(image);
    ASSERT_NE(clear, std::string::npos);
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(clear, at);
    // Searching from the image onwards also rules out a second clear later in the same update.
    EXPECT_PRED_FORMAT2(LacksBytes, std::string_view(bytes).substr(at), "\x1b[2J");
    // Where an image leaves the cursor is the terminal's business: the cursor moves absolutely.
    EXPECT_PRED_FORMAT2(HasBytes, std::string_view(bytes).substr(at), "\x1b[23;18H");
}

TEST_P(RendererTest, ANoticeMakesTheNextFrameAFullRedraw) {
    const auto screens = screensOf(menuLike);
    render(screens.front());
    // The notice overwrites cells that the renderer had recorded as showing the screen. Without a
    // full redraw the same screen would count as unchanged, as in the test above, and the notice
    // would stay.
    ASSERT_TRUE(model.apply(renderer.notice({"pieni"})));
    EXPECT_EQ(model.at(0, 0).ch, U'p');
    const std::string bytes = render(screens.front());
    EXPECT_PRED_FORMAT2(HasBytes, bytes, "\x1b[2J");
}

// A terminal past the drawn grid: the margin round the screen comes from the clear alone,
// the screen's own cells (its blanks too) are all written, and later frames diff as before.
TEST_P(RendererTest, AClearLeavesTheMarginOutsideTheShownAreaToTheClear) {
    const auto screens = screensOf(menuLike);
    const TerminalLayout layout = terminalLayout(screens.front().mode, 200, 60);
    // The part of the terminal that the screen covers. With it the renderer can tell the margin's
    // blanks, which a clear provides, from blanks that belong to the screen.
    const TerminalRenderer::Area shown{layout.top, layout.left, layout.rows, layout.cols};
    // The fixture's model is only 30 by 80, so this test keeps one of its own at the larger size.
    TermModel big{60, 200};
    // Does what render() does, for the larger terminal and with the shown area passed on.
    auto draw = [&](const Display& s) {
        graphics.resize(layout.termRows, layout.termCols);
        std::fill(graphics.cells.begin(), graphics.cells.end(), kMarker);
        composeCells(s, layout, GetParam(), graphics, cells);
        const std::string bytes = renderer.update(cells, cursorFor(s, layout), {}, shown);
        EXPECT_TRUE(big.apply(bytes));
        EXPECT_EQ(big.differences(cells), "");
        return bytes;
    };
    const std::string first = draw(screens.front());
    EXPECT_PRED_FORMAT2(HasBytes, first, "\x1b[2J");
    // Nothing is written before the screen's first row: the clear has made the margin.
    EXPECT_PRED_FORMAT2(LacksBytes, first, "\x1b[1;1H");
    // The margin is 12000 - 2400 = 9600 cells. Writing it out would take at least one byte for
    // each, so a shorter frame cannot have written it all.
    EXPECT_LT(first.size(), static_cast<std::size_t>(60 * 200 - 30 * 80));
    // The margin must count as already shown even though no byte was written for it, or this
    // second frame would send it.
    EXPECT_EQ(draw(screens.front()), "");
    // A later frame after the clear; draw() itself holds the checks.
    draw(screens.back());
}

// Runs every test of the fixture once for each colour depth. A test must therefore not expect
// colour sequences of one depth.
INSTANTIATE_TEST_SUITE_P(Depths, RendererTest,
                         ::testing::Values(ColourDepth::TrueColour, ColourDepth::Indexed256),
                         [](const ::testing::TestParamInfo<ColourDepth>& p) {
                             return p.param == ColourDepth::TrueColour ? "TrueColour" : "Indexed256";
                         });

TEST(ComposeFrame, TextCellsTakeTheirColoursFromThePalette) {
    // The host must outlive s, which is a reference into its frames.
    HeadlessHost host;
    host.type("x");
    runHeadless(host, [](Console& c) {
        c.setMode(ScreenMode::Vga16);
        c.color(14);
        c.printInline("Ö"_cp);
        c.sleepSeconds(0);
    });
    const Display& s = host.frames().front();
    CellGrid graphics, cells;
    const TerminalLayout layout = terminalLayout(s.mode, 80, 30);
    graphics.resize(layout.termRows, layout.termCols);
    composeCells(s, layout, ColourDepth::TrueColour, graphics, cells);
    // Palette entries run from 0 to 63 and are spread over 0 to 255: 63 becomes 255 (FF) and 21
    // becomes 21 * 255 / 63 = 85 (55).
    EXPECT_EQ(cells.at(0, 0), (TerminalCell{U'Ö', 0xFFFF55, 0x000000}));  // yellow 63,63,21 on black
    // A cell without text has the background's colour in both places, so equal cells compare equal
    // whatever colour was set last.
    EXPECT_EQ(cells.at(0, 1), (TerminalCell{U' ', 0x000000, 0x000000}));
}

// One terminal size with its capabilities and the area expected in it. Top, left and the area are
// in terminal cells, imageWidth is in pixels, and an imageWidth of 0 means that the picture is
// drawn with symbols.
struct LayoutCase {
    const char* name;
    ScreenMode mode;
    int cols, rows;
    TerminalCapabilities caps;
    bool fits;
    int top, left, areaCols, areaRows, imageWidth;
};
// Prints the name alone; without this GoogleTest would print the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, FitCentreAndShape) {
    const LayoutCase& c = GetParam();
    const TerminalLayout layout = terminalLayout(c.mode, c.cols, c.rows, c.caps);
    EXPECT_EQ(layout.fits, c.fits);
    // The position and area are not checked for a terminal that is too small, so the zeros in
    // those cases state no expectation.
    if (!c.fits) return;
    EXPECT_EQ(layout.top, c.top);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.cols, c.areaCols);
    EXPECT_EQ(layout.rows, c.areaRows);
    EXPECT_EQ(layout.imageWidth, c.imageWidth);
    if (c.imageWidth > 0) {
        // Compares in whole numbers: height * 4 may differ from width * 3 by 4, which is one pixel
        // of height. For a width of 1066 that is 3198, and a height of 799 or 800 passes.
        EXPECT_NEAR(layout.imageHeight * 4, c.imageWidth * 3, 4);  // 4:3 to the pixel
        // The cell size is optional and is read without a check. Every case with an imageWidth
        // above 0 must therefore use capabilities that give one.
        EXPECT_LE(layout.imageWidth, layout.cols * c.caps.cellSize->width);
        EXPECT_LE(layout.imageHeight, layout.rows * c.caps.cellSize->height);
    }
    // Holds for symbols and images alike: the centred area must not reach past the terminal's
    // edge.
    EXPECT_LE(layout.left + layout.cols, c.cols);
    EXPECT_LE(layout.top + layout.rows, c.rows);
}

// No cell size is known here, so the layout counts a cell as twice as high as wide.
const TerminalCapabilities kNoCaps{};
const TerminalCapabilities kXtermCells{Drawing::Symbols, ColourDepth::TrueColour, 256, PixelSize{6, 13}, std::nullopt};
const TerminalCapabilities kXtermSixel{Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{6, 13}, std::nullopt};
const TerminalCapabilities kKitty{Drawing::Kitty, ColourDepth::TrueColour, 256, PixelSize{10, 20}, std::nullopt};
const TerminalCapabilities kLargeCellSixel{Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{20, 39}, std::nullopt};
// The same cells as above but with a largest image size given, which is what makes the 1508 pixel
// wide image possible.
const TerminalCapabilities kLargeCellSixelLimit{Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{20, 39},
                                                PixelSize{2000, 2000}};
const TerminalCapabilities kAbsurdKitty{Drawing::Kitty, ColourDepth::TrueColour, 256, PixelSize{256, 256}, std::nullopt};
const TerminalCapabilities kBigSixel{Drawing::Sixel, ColourDepth::TrueColour, 256, PixelSize{10, 20}, std::nullopt};

// Worked through for 120x40 without a cell size: 40 rows count as 80 units of height, 80 * 4 / 3
// is about 107 columns, and (120 - 107) / 2 leaves 6 on the left. For the reported limit, 29 rows
// of 39 pixels are 1131 high, 1131 * 4 / 3 = 1508 wide, which takes 76 columns of 20, with 2 left
// over on each side. The large Sixel case stops at 1000x750 pixels: 100 columns of 10 and 38 rows
// of 20.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Layout,
    ::testing::Values(LayoutCase{"vga16_exact", ScreenMode::Vga16, 80, 30, kNoCaps, true, 0, 0, 80, 30, 0},
                      LayoutCase{"vga16_centred", ScreenMode::Vga16, 120, 40, kKitty, true, 5, 20, 80, 30, 0},
                      LayoutCase{"vga16_narrow", ScreenMode::Vga16, 79, 30, kNoCaps, false, 0, 0, 0, 0, 0},
                      LayoutCase{"vga16_low", ScreenMode::Vga16, 80, 29, kNoCaps, false, 0, 0, 0, 0, 0},
                      // 80 half-height cells by 30 is 4:3 itself.
                      LayoutCase{"picture_usual_cells", ScreenMode::Vga256, 80, 30, kNoCaps, true, 0, 0, 80, 30, 0},
                      LayoutCase{"picture_wide_terminal", ScreenMode::Vga256, 120, 40, kNoCaps, true, 0, 6, 107, 40, 0},
                      LayoutCase{"picture_narrow", ScreenMode::Vga256, 79, 25, kNoCaps, true, 0, 6, 67, 25, 0},
                      // 480x364 pixels: 1.32, as near 4:3 as whole cells of 6x13 come.
                      LayoutCase{"picture_real_cells", ScreenMode::Vga256, 80, 30, kXtermCells, true, 1, 0, 80, 28, 0},
                      LayoutCase{"picture_sixel_leaves_last_row", ScreenMode::Vga256, 80, 30, kXtermSixel, true, 1, 0,
                                 80, 28, 480},
                      LayoutCase{"picture_kitty_grows", ScreenMode::Vga256, 120, 40, kKitty, true, 0, 6, 107, 40, 1066},
                      LayoutCase{"picture_sixel_no_larger_than_terminals_draw", ScreenMode::Vga256, 300, 100,
                                 kBigSixel, true, 31, 100, 100, 38, 1000},
                      // 1000x750 pixels are 20 rows of 39: too few for the text, so symbols at the cells' shape.
                      LayoutCase{"picture_large_cells_in_symbols", ScreenMode::Vga256, 80, 30, kLargeCellSixel, true,
                                 0, 1, 78, 30, 0},
                      LayoutCase{"picture_large_cells_reported_limit", ScreenMode::Vga256, 80, 30,
                                 kLargeCellSixelLimit, true, 0, 2, 76, 29, 1508},
                      LayoutCase{"picture_absurd_kitty_cells_in_symbols", ScreenMode::Vga256, 80, 30, kAbsurdKitty, true,
                                 0, 20, 40, 30, 0},
                      // Symbols past 320 columns show nothing more of the picture's 320.
                      LayoutCase{"picture_huge_terminal", ScreenMode::Vga256, 800, 400, kNoCaps, true, 140, 240, 320,
                                 120, 0},
                      LayoutCase{"picture_too_small_for_four_thirds", ScreenMode::Vga256, 40, 25, kNoCaps, true, 0, 0,
                                 40, 25, 0},
                      LayoutCase{"picture_narrower_than_its_text", ScreenMode::Vga256, 39, 25, kNoCaps, false, 0, 0, 0,
                                 0, 0},
                      LayoutCase{"picture_lower_than_its_text", ScreenMode::Vga256, 80, 24, kNoCaps, false, 0, 0, 0, 0,
                                 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

TEST(SizeNotice, SaysWhatIsNeededAndFitsOnOneLine) {
    // The notice is built from a layout that does not fit; the needed size comes from the layout,
    // the present one from the arguments.
    const TerminalLayout layout = terminalLayout(ScreenMode::Vga16, 60, 20);
    EXPECT_EQ(sizeNotice(originalCatalogue().frontends, layout, 60, 20),
              std::vector<std::string>{"Pääte on liian pieni: tarvitaan 80x30, nyt 60x20"});
}

// Counts characters by leaving out UTF-8 continuation bytes, those of the form 10xxxxxx. "Pääte"
// has 7 bytes but counts as 5, which is the width it takes on the screen.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Each word of the one-line notice, in order.
std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        // Splits at any white space, so a notice gives the same words whether a break or a blank
        // stood between them.
        std::istringstream in(line);
        for (std::string w; in >> w;) words.push_back(w);
    }
    return words;
}

TEST(SizeNotice, WrapsAtBlanksSoEveryNumberStaysWhole) {
    for (ScreenMode mode : {ScreenMode::Vga16, ScreenMode::Vga256}) {
        const std::vector<std::string> whole =
            sizeNotice(originalCatalogue().frontends, terminalLayout(mode, 30, 10), 200, 50);
        // The layout comes from 30x10, too small for both modes, but the notice is made for 200
        // columns and so needs no break. It is the measure for the wrapped ones below.
        ASSERT_EQ(whole.size(), 1u);
        // From 12 columns on, the longest word, "tarvitaan" with 9 letters, fits on a line. With
        // 20 rows neither mode fits at these widths, so a notice is always due.
        for (int cols = 12; cols < 60; ++cols) {
            SCOPED_TRACE(::testing::Message() << "columns " << cols);
            const TerminalLayout layout = terminalLayout(mode, cols, 20);
            const std::vector<std::string> lines = sizeNotice(originalCatalogue().frontends, layout, cols, 20);
            for (const std::string& line : lines) EXPECT_LE(characters(line), static_cast<std::size_t>(cols)) << line;
            const std::string needed = std::to_string(layout.neededCols) + "x" + std::to_string(layout.neededRows);
            const std::string now = std::to_string(cols) + "x20";
            const std::vector<std::string> words = wordsOf(lines);
            // A word cut in two by a line break would raise the count, and a dropped one would
            // lower it.
            EXPECT_EQ(words.size(), wordsOf(whole).size()) << ::testing::PrintToString(lines);
            // The two sizes each stand whole in one line.
            bool neededSeen = false, nowSeen = false;
            for (const std::string& w : words) {
                // Only the start is compared, because a comma follows the needed size in the text.
                // The present size is the last word and must match as a whole.
                neededSeen |= w.rfind(needed, 0) == 0;
                nowSeen |= w == now;
            }
            EXPECT_TRUE(neededSeen && nowSeen) << ::testing::PrintToString(lines);
        }
    }
    // At 47 columns the last size goes to the next row instead of being cut.
    const TerminalLayout layout = terminalLayout(ScreenMode::Vga16, 47, 30);
    // The notice on one line is 48 characters long, one more than fits here. Without the last size
    // and the blank before it, 42 remain.
    EXPECT_EQ(sizeNotice(originalCatalogue().frontends, layout, 47, 30),
              (std::vector<std::string>{"Pääte on liian pieni: tarvitaan 80x30, nyt", "47x30"}));
}

TEST(SizeNotice, KeepsToTheTerminalsRows) {
    // Eight columns are too narrow for the longest word and two rows too few for the whole text,
    // so the number of lines has to be cut to the rows there are.
    const TerminalLayout layout = terminalLayout(ScreenMode::Vga16, 8, 2);
    const std::vector<std::string> lines = sizeNotice(originalCatalogue().frontends, layout, 8, 2);
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace kukka::term
