// Printing: number format, wrapping, line breaks, the viewport and its scrolling.
#include "console_fixture.hpp"

namespace kukka {
namespace {
using testing::ConsoleTest;
using testing::row;

struct NumberFormatCase {
    std::int32_t value;
    const char* printed;
};

class PrintNumberTest : public ::testing::TestWithParam<NumberFormatCase> {};

TEST_P(PrintNumberTest, BlankOrMinusDigitsBlank) {
    HeadlessHost host;
    Console console(host);
    console.setMode(ScreenMode::Vga16);
    console.printNumber(GetParam().value);
    // Comparing just the expected length leaves the rest of the row unchecked; the cursor check
    // below catches extra characters. " 0 " is 3 long, so the cursor must be in column 4.
    EXPECT_EQ(console.screen().rowText(1).substr(0, std::string(GetParam().printed).size()), GetParam().printed);
    EXPECT_EQ(console.screen().cursorCol, static_cast<int>(std::string(GetParam().printed).size()) + 1);
}

// INT32_MIN has no positive counterpart in 32 bits, so this row fails a formatter that negates the
// value before writing its digits.
INSTANTIATE_TEST_SUITE_P(Table, PrintNumberTest, ::testing::Values(
    NumberFormatCase{0, " 0 "}, NumberFormatCase{-7, "-7 "}, NumberFormatCase{65078, " 65078 "},
    NumberFormatCase{-25536, "-25536 "}, NumberFormatCase{INT32_MIN, "-2147483648 "}));

TEST_F(ConsoleTest, FullLineAndItsBreakTakeOneRow) {
    console.setMode(ScreenMode::Vga16);
    console.printLine(std::string(80, 'a'));
    // The 80 letters leave the wrap of row 1 pending, and the break of the same printLine uses it
    // up. If both moved the cursor, "b" would land on row 3.
    console.printLine("b");
    EXPECT_EQ(row(screen(), 1), std::string(80, 'a'));
    EXPECT_EQ(row(screen(), 2), "b");
    EXPECT_EQ(screen().cursorRow, 3);
}

TEST_F(ConsoleTest, CharacterAfterLastColumnWrapsFirst) {
    console.setMode(ScreenMode::Vga16);
    console.locate(3, 80);
    console.printInline("x");
    EXPECT_EQ(screen().cursorRow, 3);  // pending, not yet moved
    console.printInline("y");
    EXPECT_EQ(row(screen(), 3), std::string(79, ' ') + "x");
    EXPECT_EQ(row(screen(), 4), "y");
}

TEST_F(ConsoleTest, TextLongerThanColumnsLeftStartsANewLine) {
    console.setMode(ScreenMode::Vga16);
    console.locate(1, 75);
    console.printInline("1234567");  // 7 > 6 columns left
    // The text moves down whole: nothing of it may stay in columns 75 to 80 of row 1.
    EXPECT_EQ(row(screen(), 1), "");
    EXPECT_EQ(row(screen(), 2), "1234567");
    console.locate(5, 75);
    console.printInline("123456");  // fits exactly
    EXPECT_EQ(row(screen(), 5), std::string(74, ' ') + "123456");
    // From column 1 a long text is not broken first; it wraps as it goes.
    console.locate(7, 1);
    console.printInline(std::string(85, 'z'));
    EXPECT_EQ(row(screen(), 7), std::string(80, 'z'));
    EXPECT_EQ(row(screen(), 8), "zzzzz");
}

TEST_F(ConsoleTest, BreakOnBottomViewportRowScrollsTextAndPixels) {
    console.setMode(ScreenMode::Vga16);
    console.locate(1, 1);
    console.printInline("top");
    console.locate(29, 1);
    console.printInline("bottom");
    console.locate(30, 1);
    console.printInline("status");
    // Column 7 is just after "bottom", so the break comes from the end of that text on row 29, the
    // last row that scrolls in this 30-row mode.
    console.locate(29, 7);
    console.printLine();
    EXPECT_EQ(screen().cursorRow, 29);
    EXPECT_EQ(row(screen(), 1), "");  // "top" scrolled away
    EXPECT_EQ(row(screen(), 28), "bottom");
    EXPECT_EQ(row(screen(), 29), "");
    EXPECT_EQ(row(screen(), 30), "status");  // outside the viewport
    // The glyph pixels moved with the text: row 28 has lit pixels, row 29 none.
    int lit28 = 0, lit29 = 0;
    // Text rows count from 1 and are 16 pixels high, so row 28 covers y 432 to 447. The six
    // 8-pixel letters of "bottom" end at x 47; row 29 is searched over its full width, as nothing
    // may be left there.
    for (int y = 27 * 16; y < 28 * 16; ++y)
        for (int x = 0; x < 48; ++x) lit28 += screen().pixel(x, y) != 0;
    for (int y = 28 * 16; y < 29 * 16; ++y)
        for (int x = 0; x < 640; ++x) lit29 += screen().pixel(x, y) != 0;
    // The streamed part is evaluated only when the check fails, so a passing run calls no
    // keepFrame.
    EXPECT_GT(lit28, 0) << testing::keepFrame(screen(), "scroll");
    EXPECT_EQ(lit29, 0) << testing::keepFrame(screen(), "scroll");
}

TEST_F(ConsoleTest, BreakFromLastRowGoesToBottomViewportRowAndScrolls) {
    console.setMode(ScreenMode::Vga16);
    console.locate(29, 1);
    console.printInline("above");
    console.locate(30, 1);
    // Row 30 lies below the scrolling rows. The break therefore moves up to row 29 and scrolls,
    // which lifts "above" to row 28 and leaves "last" in place.
    console.printLine("last");
    EXPECT_EQ(screen().cursorRow, 29);
    EXPECT_EQ(row(screen(), 28), "above");
    EXPECT_EQ(row(screen(), 30), "last");
}

TEST_F(ConsoleTest, GlyphInForegroundRestColourZero) {
    console.setMode(ScreenMode::Vga16);
    console.color(12);
    console.printInline("█"_cp);
    // The full block lights all 8x16 pixels of its cell, so one unlit pixel is already an error.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(screen().pixel(x, y), 12) << x << "," << y;
    console.printInline(" "_cp);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) ASSERT_EQ(screen().pixel(x, y), 0);
    EXPECT_EQ(screen().cell(1, 1).fg, 12);
    // The cell keeps the code page 437 code of the character, 219 for the full block, and not its
    // Unicode value.
    EXPECT_EQ(screen().cell(1, 1).ch, 219);
}

TEST_F(ConsoleTest, SetModeSameModeKeepsEverything) {
    console.setMode(ScreenMode::Vga16);
    console.color(2);
    console.printInline("keep");
    // An entry unlike the standard one shows whether the second setMode loads the palette again.
    console.setPaletteEntry(3, 1, 2, 3);
    console.setMode(ScreenMode::Vga16);
    EXPECT_EQ(row(screen(), 1), "keep");
    EXPECT_EQ(screen().palette[3], (Rgb6{1, 2, 3}));
    EXPECT_EQ(screen().cursorCol, 5);
    EXPECT_EQ(screen().foreground, 2);
}

TEST_F(ConsoleTest, SetModeClearsHomesAndLoadsPalette) {
    console.setMode(ScreenMode::Vga256);
    // Palette, text, cursor and colour are all disturbed first, so that each check after the
    // change of mode would fail if its part of the state were carried over.
    console.setPaletteEntry(15, 0, 0, 0);
    console.printInline("x");
    console.color(99);
    console.setMode(ScreenMode::Vga16);
    EXPECT_EQ(screen().geometry.cols, 80);
    EXPECT_EQ(screen().geometry.rows, 30);
    EXPECT_EQ(row(screen(), 1), "");
    EXPECT_EQ(screen().cursorRow, 1);
    EXPECT_EQ(screen().cursorCol, 1);
    EXPECT_EQ(screen().foreground, 15);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(screen().palette[i], kStandardColours[i]) << i;
    console.setMode(ScreenMode::Vga256);
    EXPECT_EQ(screen().geometry.cols, 40);
    EXPECT_EQ(screen().geometry.rows, 25);
    // Entry 15 was set to black in this mode earlier, so white here proves a fresh load.
    // Components run from 0 to 63; entries 16 and 31 are the ends of the grey ramp, and 32, 40 and
    // 48 are pure blue, red and green.
    EXPECT_EQ(screen().palette[15], (Rgb6{63, 63, 63}));
    EXPECT_EQ(screen().palette[16], (Rgb6{0, 0, 0}));
    EXPECT_EQ(screen().palette[31], (Rgb6{63, 63, 63}));
    EXPECT_EQ(screen().palette[32], (Rgb6{0, 0, 63}));
    EXPECT_EQ(screen().palette[40], (Rgb6{63, 0, 0}));
    EXPECT_EQ(screen().palette[48], (Rgb6{0, 63, 0}));
    EXPECT_EQ(screen().palette[255], (Rgb6{0, 0, 0}));
}

TEST_F(ConsoleTest, ClsKeepsPaletteAndColour) {
    console.setMode(ScreenMode::Vga256);
    console.setPaletteEntry(0, 10, 20, 30);
    console.color(4);
    console.printInline("abc");
    console.cls();
    EXPECT_EQ(row(screen(), 1), "");
    EXPECT_EQ(screen().palette[0], (Rgb6{10, 20, 30}));
    EXPECT_EQ(screen().foreground, 4);
    // Pixels hold palette indexes, so a cleared screen is all 0 even though entry 0 now shows
    // another colour.
    for (std::uint8_t p : screen().pixels) ASSERT_EQ(p, 0);
}

TEST_F(ConsoleTest, LocateReachesTheLastRow) {
    console.setMode(ScreenMode::Vga16);
    console.locate(30, 5);
    console.printInline("z");
    EXPECT_EQ(row(screen(), 30), "    z");
    EXPECT_EQ(screen().cursorRow, 30);
}

TEST_F(ConsoleTest, StartupTextGoesToTheHostAsWell) {
    // No setMode comes first: only the start-up screen is under test here.
    console.printInline("Koko:");
    console.printNumber(5);
    console.printLine("tavua");
    console.printLine("ä"_cp);
    // The blanks around 5 come from printNumber. The letter ä reaches the host as its single code
    // page 437 byte, 0x84, and each printLine adds a newline.
    EXPECT_EQ(host.startupOutput(), "Koko: 5 tavua\n\x84\n");
    EXPECT_EQ(row(screen(), 1), "Koko: 5 tavua");
}

}  // namespace
}  // namespace kukka
