// Lines, circles, the palette, video pokes and the graphics marks in the text grid.
#include "console_fixture.hpp"

#include <cmath>

#include "console/font.hpp"

namespace kukka {
namespace {
using testing::ConsoleTest;

struct DrawingTest : ConsoleTest {
    void SetUp() override { console.setMode(ScreenMode::Vga16); }
    int lit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += screen().pixel(x, y) != 0;
        return n;
    }
};

TEST_F(DrawingTest, LinesAreSolidWithBothEnds) {
    console.color(7);
    console.drawLine(1, 1, 1, 300);
    console.drawLine(638, 300, 1, 300);
    for (int y = 1; y <= 300; ++y) ASSERT_EQ(screen().pixel(1, y), 7) << y << testing::keepFrame(screen(), "line");
    for (int x = 1; x <= 638; ++x) ASSERT_EQ(screen().pixel(x, 300), 7) << x;
    EXPECT_EQ(screen().pixel(1, 0), 0);
    EXPECT_EQ(screen().pixel(639, 300), 0);
    EXPECT_EQ(lit(0, 0, 639, 479), 300 + 638 - 1);
    EXPECT_TRUE(screen().cell(1, 1).graphics);
    EXPECT_TRUE(screen().cell(19, 40).graphics);  // y 300 is text row 19
    EXPECT_FALSE(screen().cell(10, 40).graphics);
}

TEST_F(DrawingTest, DiagonalAndClippedLines) {
    console.color(3);
    console.drawLine(10, 10, 20, 20);
    for (int i = 10; i <= 20; ++i) EXPECT_EQ(screen().pixel(i, i), 3);
    console.drawLine(-50, 479, 700, 479);  // off both edges: only the visible part
    EXPECT_EQ(lit(0, 479, 639, 479), 640);
}

TEST_F(DrawingTest, CircleIsRoundWithRadiusForty) {
    console.color(10);
    console.drawCircle(200, 150, 40);
    // Spans x 160..240 and y 110..190 and nothing outside.
    EXPECT_EQ(screen().pixel(160, 150), 10) << testing::keepFrame(screen(), "circle");
    EXPECT_EQ(screen().pixel(240, 150), 10);
    EXPECT_EQ(screen().pixel(200, 110), 10);
    EXPECT_EQ(screen().pixel(200, 190), 10);
    EXPECT_EQ(lit(0, 0, 639, 109), 0);
    EXPECT_EQ(lit(0, 191, 639, 479), 0);
    EXPECT_EQ(lit(0, 0, 159, 479), 0);
    EXPECT_EQ(lit(241, 0, 639, 479), 0);
    // Every lit pixel lies within half a pixel or so of the radius.
    for (int y = 110; y <= 190; ++y)
        for (int x = 160; x <= 240; ++x)
            if (screen().pixel(x, y)) {
                const double d = std::hypot(x - 200, y - 150);
                ASSERT_NEAR(d, 40.0, 0.8) << x << "," << y;
            }
    // The outline is closed: every row and column of the span has a lit pixel.
    for (int y = 110; y <= 190; ++y) ASSERT_GT(lit(160, y, 240, y), 0) << y;
    for (int x = 160; x <= 240; ++x) ASSERT_GT(lit(x, 110, x, 190), 0) << x;
    // The label cells inside stay clear.
    EXPECT_EQ(lit(192, 144, 207, 159), 0);
}

TEST_F(DrawingTest, PaletteEntryRecoloursWithoutTouchingPixels) {
    console.color(4);
    console.drawLine(0, 0, 9, 0);
    const auto pixelsBefore = screen().pixels;
    console.setPaletteEntry(4, 63, 64 + 32, 1);  // the DAC keeps six bits
    EXPECT_EQ(screen().palette[4], (Rgb6{63, 32, 1}));
    EXPECT_EQ(screen().pixels, pixelsBefore);
}

TEST_F(ConsoleTest, PokeVideoWritesPixelsInTheByteMode) {
    console.setMode(ScreenMode::Vga256);
    console.pokeVideo(5 * 320 + 7, 200);
    console.pokeVideo(63999, 9);
    console.pokeVideo(64000, 1);   // beyond the frame: ignored
    console.pokeVideo(-1, 1);
    console.pokeVideo(70000, 1);
    EXPECT_EQ(console.pokesOutsideFrame(), 3);
    EXPECT_EQ(screen().pixel(7, 5), 200);
    EXPECT_EQ(screen().pixel(319, 199), 9);
    EXPECT_TRUE(screen().cell(1, 1).graphics);
    EXPECT_TRUE(screen().cell(25, 40).graphics);
    int lit = 0;
    for (auto p : screen().pixels) lit += p != 0;
    EXPECT_EQ(lit, 2);
}

TEST_F(ConsoleTest, TextOverGraphicsClearsTheMark) {
    console.setMode(ScreenMode::Vga16);
    console.drawLine(0, 0, 7, 0);
    ASSERT_TRUE(screen().cell(1, 1).graphics);
    console.printInline("a");
    EXPECT_FALSE(screen().cell(1, 1).graphics);
}

TEST(Fonts, EveryPrintableCharacterHasAGlyphInBothFonts) {
    // Program texts are compile-time code page 437, so covering the printable set covers them.
    for (const Font* font : {&Font::vga16(), &Font::vga8()}) {
        for (int b = 0x20; b <= 0xFF; ++b) {
            if (b == 0x7F) continue;
            EXPECT_TRUE(font->has(static_cast<std::uint8_t>(b))) << "height " << font->height() << " byte " << b;
        }
    }
    EXPECT_EQ(Font::vga16().height(), 16);
    EXPECT_EQ(Font::vga8().height(), 8);
    // Glyphs found through the Unicode table: the full block is solid, the blank empty.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(Font::vga16().glyph(219)[y], 0xFF);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(Font::vga8().glyph(' ')[y], 0x00);
}

TEST(Fonts, MalformedFontsAreRefused) {
    const std::uint8_t tooShort[] = {0x36, 0x04, 0x02, 0x10, 0x00};
    EXPECT_FALSE(Font::fromPsf1(tooShort).has_value());
    const std::uint8_t badMagic[] = {0x00, 0x04, 0x02, 0x08};
    EXPECT_FALSE(Font::fromPsf1(badMagic).has_value());
}

TEST(Cp437, LiteralsAndRoundTrips) {
    EXPECT_EQ("Näpäytä"_cp, "N\x84p\x84yt\x84");
    EXPECT_EQ("ÄÖ█│"_cp, "\x8E\x99\xDB\xB3");
    EXPECT_EQ(cp437ToUtf8("\x84\x94\x8E\x99"), "äöÄÖ");
    EXPECT_EQ(utf8ToCp437("Hyvä ü"), "Hyv\x84 \x81");
    EXPECT_THROW(utf8ToCp437("€"), std::invalid_argument);
    EXPECT_FALSE(unicodeToCp437(U'\u20AC').has_value());
    // The literals and typed keys share one table: what compiles is what a key gives.
    static_assert(unicodeToCp437(U'ä') == std::uint8_t{0x84} && !unicodeToCp437(U'\u20AC'));
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) continue;
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp437(cp437ToUtf8(one)), one) << b;
    }
}

}  // namespace
}  // namespace kukka
