// One output's frames: after every frame the output, as a viewer who sees only
// what was sent sees it, shows exactly the screen; and a frame sends no more than its change.
#include "frontends/pixels/screen_painter.hpp"
#include "tests/pixels/pattern_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kukka::pixels {
namespace {

struct Output {
    const char* name;
    Size size;
    int bpp;
};

void PrintTo(const Output& o, std::ostream* os) { *os << o.name; }

// At 4:3 the 1000x500 output keeps bars at the left and right, and the 900x700 one above and
// below, since 900 x 3 / 4 is 675.
const Output kOutputs[] = {
    {"Exact640", {640, 480}, 4},
    {"Letterboxed1000x500", {1000, 500}, 4},
    {"Doubled3Bytes", {1280, 960}, 3},
    {"Stretched2Bytes", {900, 700}, 2},
};

// Output memory, every pixel packed in its low bytes in the machine's order.
struct Memory {
    // bytes is declared before buffer, so it is built first and its data pointer is valid when
    // buffer takes it. Moving a Memory keeps that pointer good, but a copy's buffer would still
    // point into the original. The 0xA5 fill lets a pixel nobody painted stand out against the
    // reference, which writes each pixel.
    Memory(Size s, int bpp)
        : bytes(static_cast<std::size_t>(s.width * bpp * s.height), 0xA5), buffer{bytes.data(), s.width * bpp, bpp,
                                                                                     s.width, s.height} {}
    std::uint8_t* at(int x, int y) {
        return bytes.data() + static_cast<std::size_t>(y * buffer.pitch + x * buffer.bytesPerPixel);
    }
    void set(int x, int y, std::uint32_t v) {
        for (int i = 0; i < buffer.bytesPerPixel; ++i) {
            // With 3 bytes, 0x112233 is stored as 33 22 11 on a little-endian machine and as 11 22
            // 33 on a big-endian one, where the shifts run 16, 8, 0.
            const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (buffer.bytesPerPixel - 1 - i);
            at(x, y)[i] = static_cast<std::uint8_t>(v >> shift);
        }
    }
    // What the viewer sees of `from` once an area of it is sent.
    void copyArea(Memory& from, const Rect& r) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                std::copy_n(from.at(x, y), buffer.bytesPerPixel, at(x, y));
    }
    std::vector<std::uint8_t> bytes;
    PixelBuffer buffer;
};

// The shared pattern with an input cursor placed on it.
Display cursorScreen(ScreenMode mode, int seed) {
    Display s = patternScreen(mode, seed);
    s.cursorRow = 3;
    s.cursorCol = 5;
    s.foreground = 14;
    return s;
}

PackedPalette distinctPalette(int bpp, std::uint32_t salt) {
    // 2 bytes give 0xFFFF and 3 give 0xFFFFFF. 4 bytes are handled apart because shifting a 32-bit
    // value by 32 is undefined.
    const std::uint32_t mask = bpp == 4 ? 0xFFFFFFFFu : (1u << (8 * bpp)) - 1;
    PackedPalette p{};
    // The multiplier is odd, so the products of 256 consecutive numbers stay distinct even in
    // their low 16 bits. Two palette entries therefore never share a colour, and a pixel drawn
    // with the wrong index shows in the byte comparison.
    for (std::uint32_t i = 0; i < 256; ++i) p[i] = ((i + salt) * 0x9E3779B9u) & mask;
    return p;
}

// The frame drawn from nothing: black around the screen at 4:3, the underline on top.
Memory referenceFrame(const Display& s, const PackedPalette& palette, std::uint32_t black, bool cursor, Size size,
                      int bpp) {
    Memory m(size, bpp);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) m.set(x, y, black);
    const Rect vp = screenViewport(size);
    convertAreaScaled(s, palette, vp, vp, m.buffer);
    if (cursor) {
        const Rect r = mapToViewport(cursorRect(s.geometry, s.cursorRow, s.cursorCol),
                                     {s.geometry.width, s.geometry.height}, vp);
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) m.set(x, y, palette[s.foreground]);
    }
    return m;
}

// Gives a text cell (1-based) new pixels, as a typed key does.
void typeInto(Display& s, Damage& d, int row, int col) {
    const ModeGeometry& g = s.geometry;
    // Row 10, column 20 with 8x16 cells gives top 144 and left 152.
    const int top = (row - 1) * g.cellHeight, left = (col - 1) * g.cellWidth;
    for (int y = top; y < top + g.cellHeight; ++y)
        for (int x = left; x < left + g.cellWidth; ++x) {
            std::uint8_t& p = s.pixels[static_cast<std::size_t>(y * g.width + x)];
            // Adding 101 modulo 256 changes each value, so the whole cell differs from before. The
            // result may pass 15 even in the 16-colour mode; the test palette has 256 distinct
            // entries to show it.
            p = static_cast<std::uint8_t>(p + 101);
        }
    // Only rows are reported, end exclusive; which columns changed is left for the painter to
    // find.
    d.addRows(top, top + g.cellHeight);
}

// What the second paint call gets. A case's change edits these fields after the first frame was
// drawn, so palette, which has no default, and painter have to be set before that. painter is
// borrowed, and only the redrawAll case uses it.
struct PaintStep {
    Display screen = cursorScreen(ScreenMode::Vga16, 0);
    Damage damage;
    PackedPalette palette;
    bool cursor = true;
    ScreenPainter* painter = nullptr;
};

// Text cells rows x cols from row, col (1-based) of the 16-colour mode, in its pixels.
Rect cells(int row, int col, int rows = 1, int cols = 1) {
    return {(col - 1) * 8, (row - 1) * 16, cols * 8, rows * 16};
}

struct Change {
    const char* name;
    std::function<void(PaintStep&)> apply;
    bool whole;                 // the frame sends the whole output
    // With whole false, an empty list means that no area at all may be sent.
    std::vector<Rect> sentIn;   // otherwise every area it sends lies in one of these, in screen pixels
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

const Change kChanges[] = {
    {"TypedKeySendsOnlyItsCell", [](PaintStep& f) { typeInto(f.screen, f.damage, 10, 20); }, false, {cells(10, 20)}},
    {"KeysInTwoRowsSendTheirBand",
     [](PaintStep& f) {
         typeInto(f.screen, f.damage, 10, 20);
         typeInto(f.screen, f.damage, 11, 21);
     },
     false,
     {cells(10, 20, 2, 2)}},
    {"KeysFarApartSendNotTheRowsBetween",
     [](PaintStep& f) {
         // One rectangle around both cells would lie inside neither entry of sentIn, so the two
         // have to be sent apart.
         typeInto(f.screen, f.damage, 2, 3);
         typeInto(f.screen, f.damage, 20, 70);
     },
     false,
     {cells(2, 3), cells(20, 70)}},
    {"DamagedRowsUnchangedSendNothing", [](PaintStep& f) { f.damage.addRows(0, 480); }, false, {}},
    {"CursorMovePutsBackTheOldCell", [](PaintStep& f) { f.screen.cursorCol = 6; }, false, {cells(3, 5), cells(3, 6)}},
    {"HiddenCursorPutsBackWhatItCovered", [](PaintStep& f) { f.cursor = false; }, false, {cells(3, 5)}},
    {"ForegroundChangeRecoloursTheCursor", [](PaintStep& f) { f.screen.foreground = 9; }, false, {cells(3, 5)}},
    {"KeyTypedUnderTheCursorKeepsItOnTop", [](PaintStep& f) { typeInto(f.screen, f.damage, 3, 5); }, false, {cells(3, 5)}},
    {"KeyTypedWhileTheCursorMoves",
     [](PaintStep& f) {
         // The cell the cursor leaves has new pixels too: putting back what the cursor covered in
         // the first frame would show the old ones.
         typeInto(f.screen, f.damage, 3, 5);
         f.screen.cursorCol = 6;
     },
     false,
     {cells(3, 5), cells(3, 6)}},
    {"PaletteChangeSendsTheWhole",
     [](PaintStep& f) {
         f.palette[200] ^= 1;
         f.damage.palette = true;
     },
     true,
     {}},
    {"ModeChangeSendsTheWhole",
     [](PaintStep& f) {
         f.screen = cursorScreen(ScreenMode::Vga256, 0);
         f.damage.mode = true;
         f.damage.addRows(0, 200);
     },
     true,
     {}},
    {"RedrawAllSendsTheWhole", [](PaintStep& f) { f.painter->redrawAll(); }, true, {}},
};

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Output, Change>>& c) {
    return std::string(std::get<0>(c.param).name) + "_" + std::get<1>(c.param).name;
}

class ScreenPainterTest : public ::testing::TestWithParam<std::tuple<Output, Change>> {};

// Paints two frames into drawn and copies to seen just the areas each frame reports. Equality of
// seen with a frame drawn from nothing shows that enough was sent; the loop at the end shows that
// no more than the change was.
TEST_P(ScreenPainterTest, ViewerSeesTheScreenAndOnlyTheChangeIsSent) {
    const Output& out = std::get<0>(GetParam());
    const Change& change = std::get<1>(GetParam());
    // A bar colour other than zero, cut to the pixel width, so 2 bytes keep 0xFFEE. On an output
    // with bars this catches a painter that clears to zero instead of using the black it is given.
    const std::uint32_t black = 0x00C0FFEEu & (out.bpp == 4 ? 0xFFFFFFFFu : (1u << (8 * out.bpp)) - 1);
    ScreenPainter painter;
    PaintStep f;
    f.palette = distinctPalette(out.bpp, 3);
    f.painter = &painter;
    Memory drawn(out.size, out.bpp), seen(out.size, out.bpp);

    const SentAreas first = painter.paint(&f.screen, Damage{0, 480, false, true}, f.palette, black, f.cursor,
                                          drawn.buffer);
    ASSERT_TRUE(first.whole);
    seen.copyArea(drawn, {0, 0, out.size.width, out.size.height});

    change.apply(f);
    const SentAreas sent = painter.paint(&f.screen, f.damage, f.palette, black, f.cursor, drawn.buffer);
    EXPECT_EQ(sent.whole, change.whole);
    if (sent.whole) seen.copyArea(drawn, {0, 0, out.size.width, out.size.height});
    for (int i = 0; i < sent.count; ++i) seen.copyArea(drawn, sent.areas[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(seen.bytes == referenceFrame(f.screen, f.palette, black, f.cursor, out.size, out.bpp).bytes);
    EXPECT_EQ(painter.shownPixels(), f.screen.pixels);

    if (change.whole) return;
    const Rect vp = screenViewport(out.size);
    const ModeGeometry& g = f.screen.geometry;
    for (int i = 0; i < sent.count; ++i) {
        const Rect& area = sent.areas[static_cast<std::size_t>(i)];
        bool allowed = false;
        // An area passes if it fits either mapping of one native rectangle, outputArea or
        // mapToViewport; an area that spans two listed rectangles without fitting one of them
        // fails.
        for (const Rect& native : change.sentIn)
            allowed = allowed || inside(area, outputArea(g, native, vp)) ||
                      inside(area, mapToViewport(native, {g.width, g.height}, vp));
        EXPECT_TRUE(allowed) << "sent " << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ScreenPainterTest, ::testing::Combine(::testing::ValuesIn(kOutputs),
                                                                      ::testing::ValuesIn(kChanges)),
                         caseName);

TEST(ScreenPainter, WithoutAScreenTheOutputIsBlack) {
    ScreenPainter painter;
    Memory m({64, 48}, 4);
    // The cursor flag is set, yet without a screen no cursor may appear, and the empty damage must
    // not keep the output from being sent whole.
    const SentAreas sent = painter.paint(nullptr, Damage{}, PackedPalette{}, 0x11223344u, true, m.buffer);
    EXPECT_TRUE(sent.whole);
    Memory black({64, 48}, 4);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) black.set(x, y, 0x11223344u);
    EXPECT_TRUE(m.bytes == black.bytes);
}

}  // namespace
}  // namespace kukka::pixels
