// Palette lookup and scaling of the frames an output draws, and finding what changed.
#include "frontends/pixels/pixel_convert.hpp"
#include "frontends/pixels/screen_painter.hpp"
#include "tests/pixels/pattern_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kukka::pixels {
namespace {

// Checks how indexed screen pixels become window pixels and how the changed part of a frame is
// found. A known pattern is drawn through a palette into memory filled with a sentinel, by nearest
// pixel or by the sharp filter, and compared with separate arithmetic or with a whole redraw. The
// partial path runs in order: compare the screen with the copy last shown, which also updates that
// copy, map the change to window pixels, then convert just those. A partial result has to match
// the whole one byte for byte, padding included.
TEST(PackedPalette, ExpandsSixBitComponentsIntoRgbaBytesAsTheDacShowsThem) {
    std::array<Rgb6, 256> p{};
    p[1] = {63, 0, 42};
    // The expected bytes are the six bits shifted up by two with the top two bits repeated below:
    // 32 gives 128 + 2 = 0x82, and 63 reaches the full 0xFF, which a shift alone would miss.
    p[2] = {21, 32, 1};
    const PackedPalette rgba = rgbaPalette(p);
    auto bytesOf = [&](int i) {
        std::array<std::uint8_t, 4> b{};
        // Copying the bytes out checks their order in memory, whatever the host's byte order.
        std::memcpy(b.data(), &rgba[static_cast<std::size_t>(i)], 4);
        return b;
    };
    EXPECT_EQ(bytesOf(0), (std::array<std::uint8_t, 4>{0x00, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(bytesOf(1), (std::array<std::uint8_t, 4>{0xFF, 0x00, 0xAA, 0xFF}));
    EXPECT_EQ(bytesOf(2), (std::array<std::uint8_t, 4>{0x55, 0x82, 0x04, 0xFF}));
}

// ---------------------------------------------------------------- scaled into a window

// Distinct values that fill a pixel of the given size, so a byte lost or put in
// the wrong place shows.
PackedPalette testPalette(int bytesPerPixel) {
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined.
    const std::uint32_t mask = bytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * bytesPerPixel)) - 1;
    PackedPalette p{};
    // The multiplier is odd, so multiplying stays one-to-one after the mask cuts off the upper
    // bits. Even with one byte per pixel, the 256 entries take 256 different values.
    for (std::uint32_t i = 0; i < 256; ++i) p[i] = ((i + 1) * 0x9E3779B9u) & mask;
    return p;
}

// Window memory with a padded pitch, all of it a sentinel byte to begin with.
struct Canvas {
    // buffer points into bytes, so bytes must be declared first. Moving a Canvas keeps that
    // pointer good because the vector hands over its memory; a copy gets its own bytes, but its
    // buffer still points at the source's.
    Canvas(int w, int h, int bpp)
        : bytes(static_cast<std::size_t>((w * bpp + kPad) * h), kSentinel),
          buffer{bytes.data(), w * bpp + kPad, bpp, w, h} {}
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = bytes.data() + static_cast<std::size_t>(y * buffer.pitch + x * buffer.bytesPerPixel);
        std::uint32_t v = 0;
        for (int i = 0; i < buffer.bytesPerPixel; ++i) {
            // Rebuilds the value as a native integer of that width would hold it: the first byte
            // is lowest on a little-endian host and highest on a big-endian one. Going byte by
            // byte also covers three-byte pixels, which have no integer type.
            const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (buffer.bytesPerPixel - 1 - i);
            v |= std::uint32_t{p[i]} << shift;
        }
        return v;
    }
    bool untouched(int x, int y) const {
        const std::uint8_t* p = bytes.data() + static_cast<std::size_t>(y * buffer.pitch + x * buffer.bytesPerPixel);
        for (int i = 0; i < buffer.bytesPerPixel; ++i)
            if (p[i] != kSentinel) return false;
        return true;
    }
    // Makes the pitch differ from width times pixel size, so code that steps rows by the width
    // alone writes to the wrong place.
    static constexpr int kPad = 12;
    static constexpr std::uint8_t kSentinel = 0xA5;
    std::vector<std::uint8_t> bytes;
    PixelBuffer buffer;
};

// The right and bottom edges are exclusive, so an empty rectangle contains no pixel.
bool contains(const Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

struct WindowCase {
    const char* name;
    ScreenMode mode;
    Size window;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// The windows cover the native size, a whole multiple, fractional scales, a halved picture and
// letterboxing. Vga256 at 960x720 is whole across (3) and fractional down (3.6).
const WindowCase kWindows[] = {
    {"Vga16At1x", ScreenMode::Vga16, {640, 480}},
    {"Vga16At2x", ScreenMode::Vga16, {1280, 960}},
    {"Vga16Letterboxed", ScreenMode::Vga16, {1000, 500}},
    {"Vga16On1080", ScreenMode::Vga16, {1920, 1080}},
    {"Vga16Halved", ScreenMode::Vga16, {320, 240}},
    {"Vga256At1280", ScreenMode::Vga256, {1280, 960}},
    {"Vga256At960", ScreenMode::Vga256, {960, 720}},
    {"Vga256At640", ScreenMode::Vga256, {640, 480}},
    {"StartupTextAt640", ScreenMode::StartupText, {640, 480}},
};

class ScaledConversion : public ::testing::TestWithParam<std::tuple<WindowCase, int>> {
protected:
    ScaledConversion()
        : mode(std::get<0>(GetParam()).mode), window(std::get<0>(GetParam()).window), bpp(std::get<1>(GetParam())),
          screen(patternScreen(mode)), palette(testPalette(bpp)), viewport(screenViewport(window)) {}
    // Passing the viewport as the area too asks for the whole picture. The screen is a parameter
    // so that a test can draw an altered one with the same palette and window.
    Canvas drawnWhole(const Display& s) const {
        Canvas c(window.width, window.height, bpp);
        convertAreaScaled(s, palette, viewport, viewport, c.buffer);
        return c;
    }
    // Members initialise in this order, and the constructor relies on it: screen needs mode,
    // palette needs bpp and viewport needs window.
    ScreenMode mode;
    Size window;
    int bpp;
    Display screen;
    PackedPalette palette;
    Rect viewport;
};

TEST_P(ScaledConversion, EachWindowPixelShowsTheScreenPixelUnderItsCentre) {
    const Canvas c = drawnWhole(screen);
    const int w = screen.geometry.width, h = screen.geometry.height;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            if (!contains(viewport, x, y)) {
                ASSERT_TRUE(c.untouched(x, y)) << "the letterbox at " << x << "," << y << " was drawn";
                continue;
            }
            // The half moves to the pixel's centre before scaling. With 200 rows on 720, window
            // row 3 gives 3.5 * 200 / 720 = 0.97 and shows screen row 0, while row 4 gives 1.25
            // and shows row 1. The first screen row thus gets four window rows and the second only
            // three.
            const auto nx = static_cast<int>(std::floor((x - viewport.x + 0.5) * w / viewport.width));
            const auto ny = static_cast<int>(std::floor((y - viewport.y + 0.5) * h / viewport.height));
            ASSERT_EQ(c.pixel(x, y), palette[screen.pixel(nx, ny)]) << "window pixel " << x << "," << y;
        }
    }
}

// The host redraws only the window pixels of what changed; the window must then
// hold what a whole redraw would have drawn.
TEST_P(ScaledConversion, RedrawingTheChangedPixelsEqualsAWholeRedraw) {
    const int w = screen.geometry.width, h = screen.geometry.height;
    // Two opposite corners, a block inside, a strip of full width and a column of full height, so
    // that each edge of the screen is met.
    const Rect changes[] = {{0, 0, 1, 1}, {w - 1, h - 1, 1, 1}, {17, 5, 8, 8}, {0, h / 2, w, 3}, {w / 3, 0, 1, h}};
    for (const Rect& change : changes) {
        Canvas partial = drawnWhole(screen);
        std::vector<std::uint8_t> shown = screen.pixels;
        Display next = screen;
        // XOR with a nonzero value alters each pixel it touches, so the bounds found below must
        // equal the change exactly.
        for (int y = change.y; y < change.y + change.height; ++y)
            for (int x = change.x; x < change.x + change.width; ++x)
                next.pixels[static_cast<std::size_t>(y * w + x)] ^= 0x5A;
        const Rect changed = changedPixels(next, shown, 0, h);
        ASSERT_EQ(changed, change);
        // The area may be empty and the result still right: halved, window pixel 0 shows screen
        // pixel 1, so a change to pixel 0 alone alters nothing in the window.
        convertAreaScaled(next, palette, viewport, outputArea(next.geometry, changed, viewport), partial.buffer);
        const Canvas whole = drawnWhole(next);
        ASSERT_TRUE(partial.bytes == whole.bytes)
            << "change " << change.x << "," << change.y << " " << change.width << "x" << change.height;
    }
}

// Any area, such as the cursor's underline, with edges anywhere, also beyond
// the viewport and the window: exactly its part of a whole redraw.
TEST_P(ScaledConversion, DrawsAnAreaAsItsPartOfTheWholeFrame) {
    const Canvas whole = drawnWhole(screen);
    // The third area starts 9 columns and 2 rows inside the far corner and runs past it. The last
    // starts at -4 and ends 5 columns and 2 rows into the viewport, so its negative start has to
    // be clipped without moving the picture.
    const Rect areas[] = {{viewport.x + 3, viewport.y + 5, 7, 4},
                          {viewport.x + 1, viewport.y, 1, 1},
                          {viewport.x + viewport.width - 9, viewport.y + viewport.height - 2, 30, 30},
                          {-4, -4, viewport.x + 9, viewport.y + 6}};
    for (const Rect& area : areas) {
        // A fresh canvas for each area leaves the sentinel wherever this one call did not draw.
        Canvas c(window.width, window.height, bpp);
        convertAreaScaled(screen, palette, viewport, area, c.buffer);
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                if (contains(area, x, y) && contains(viewport, x, y)) {
                    ASSERT_EQ(c.pixel(x, y), whole.pixel(x, y)) << "pixel " << x << "," << y;
                } else {
                    ASSERT_TRUE(c.untouched(x, y)) << "pixel " << x << "," << y << " outside the area";
                }
            }
        }
        for (int y = 0; y < window.height; ++y) {
            // Offset of the first byte after the row's last pixel. Writing past the right edge
            // would land here, where the pixel checks above do not look.
            const std::size_t padding = static_cast<std::size_t>(y * c.buffer.pitch + window.width * bpp);
            for (int i = 0; i < Canvas::kPad; ++i) ASSERT_EQ(c.bytes[padding + static_cast<std::size_t>(i)], Canvas::kSentinel);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<ScaledConversion::ParamType>& c) {
    return std::string(std::get<0>(c.param).name) + "_" + std::to_string(std::get<1>(c.param)) + "Bytes";
}

// Nine windows at four pixel sizes make 36 cases, named like Vga16Halved_3Bytes.
INSTANTIATE_TEST_SUITE_P(Windows, ScaledConversion,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Values(4, 3, 2, 1)), caseName);

// A plain TEST gets no fixture members, hence the locals below. Its suite is ScaledConversion,
// while the parameterised tests run under Windows/ScaledConversion, so the two do not mix.
TEST(ScaledConversion, AtAWholeMultipleFillsTheRectangleMapToViewportGives) {
    const Display screen = patternScreen(ScreenMode::Vga16);
    const PackedPalette palette = testPalette(4);
    for (const Rect viewport : {Rect{0, 0, 640, 480}, Rect{60, 0, 1280, 960}, Rect{0, 30, 1920, 1440}}) {
        Canvas c(viewport.x + viewport.width, viewport.y + viewport.height, 4);
        convertAreaScaled(screen, palette, viewport, viewport, c.buffer);
        // Steps of 37 and 29 sample 13 rows and 23 columns instead of all 307200 pixels.
        for (int ny = 0; ny < 480; ny += 37) {
            for (int nx = 0; nx < 640; nx += 29) {
                const Rect r = mapToViewport({nx, ny, 1, 1}, {640, 480}, viewport);
                for (int y = r.y; y < r.y + r.height; ++y)
                    for (int x = r.x; x < r.x + r.width; ++x)
                        ASSERT_EQ(c.pixel(x, y), palette[screen.pixel(nx, ny)]) << "screen pixel " << nx << "," << ny;
            }
        }
    }
}

TEST(ScaledConversion, PutsThreeBytePixelsInByteOrder) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "the bytes below are little-endian";
    Display screen = patternScreen(ScreenMode::Vga16);
    screen.pixels.assign(screen.pixels.size(), 9);
    PackedPalette palette{};
    palette[9] = 0x00AABBCCu;
    Canvas c(4, 3, 3);
    // The screen is one colour, so scaling cannot affect the result. The area covers columns 1 and
    // 2 of row 1, which are bytes 3 to 8 of the twelve compared; the pixels on either side must
    // keep the sentinel.
    convertAreaScaled(screen, palette, {0, 0, 4, 3}, {1, 1, 2, 1}, c.buffer);
    const std::uint8_t* row = c.bytes.data() + c.buffer.pitch;
    const std::vector<std::uint8_t> got(row, row + 12);
    const std::vector<std::uint8_t> want{0xA5, 0xA5, 0xA5, 0xCC, 0xBB, 0xAA, 0xCC, 0xBB, 0xAA, 0xA5, 0xA5, 0xA5};
    EXPECT_EQ(got, want);
}

// ---------------------------------------------------------------- sharp at any scale

// At a whole scale, a smaller window or a format too narrow to mix, sharp is nearest exactly.
TEST(SharpConversion, IsNearestWhereNothingIsFractional) {
    struct Case {
        ScreenMode mode;
        Size window;
        int bpp;
    };
    // 2000x960 is a whole scale of 2 with bars at the sides, and 320x240 shrinks. The two 1000x750
    // rows are fractional, at 1.5625, and match only because their pixels have two bytes and one.
    const Case cases[] = {{ScreenMode::Vga16, {640, 480}, 4}, {ScreenMode::Vga16, {1280, 960}, 4},
                          {ScreenMode::Vga16, {2000, 960}, 3}, {ScreenMode::Vga16, {320, 240}, 4},
                          {ScreenMode::Vga16, {1000, 750}, 2}, {ScreenMode::Vga256, {1000, 750}, 1}};
    for (const Case& c : cases) {
        const Display screen = patternScreen(c.mode);
        const PackedPalette palette = testPalette(c.bpp);
        const Rect vp = screenViewport(c.window);
        Canvas nearest(c.window.width, c.window.height, c.bpp), sharp(c.window.width, c.window.height, c.bpp);
        convertAreaScaled(screen, palette, vp, vp, nearest.buffer);
        convertAreaSharp(screen, palette, vp, vp, sharp.buffer);
        ASSERT_TRUE(nearest.bytes == sharp.bytes) << c.window.width << "x" << c.window.height << " " << c.bpp;
    }
}

// Per axis: 320x200 at 640x480 is whole across and fractional down.
TEST(SharpConversion, FiltersOnlyTheFractionalAxis) {
    // The scales are 2, 2.4, 1.5625 and 0.78: an axis is filtered only when it grows by a factor
    // that is not whole.
    EXPECT_FALSE(sharpAxis(320, 640));
    EXPECT_TRUE(sharpAxis(200, 480));
    EXPECT_TRUE(sharpAxis(640, 1000));
    EXPECT_FALSE(sharpAxis(640, 500));
}

// A one-pixel vertical line anywhere on the screen: the columns at least half
// lit are as many everywhere give or take one, and its light is neither lost nor spread.
TEST(SharpConversion, KeepsAOnePixelLineEvenlyWideAtAFractionalScale) {
    for (const int width : {800, 1000, 1440, 1900}) {
        const Size window{width, width * 3 / 4};
        const Rect vp = screenViewport(window);
        PackedPalette palette{};
        palette[1] = 0x00FFFFFFu;
        int narrowest = 1 << 20, widest = 0;
        double least = 1e9, most = 0;
        // Columns 1 to 638 keep the line off the screen's borders, so it has a dark neighbour on
        // both sides.
        for (int nx = 1; nx < 639; nx += 7) {
            Display screen = patternScreen(ScreenMode::Vga16);
            screen.pixels.assign(screen.pixels.size(), 0);
            for (int y = 0; y < 480; ++y) screen.pixels[static_cast<std::size_t>(y * 640 + nx)] = 1;
            Canvas c(window.width, window.height, 4);
            convertAreaSharp(screen, palette, vp, vp, c.buffer);
            // The line is vertical, so one row through the middle stands for them all.
            const int y = vp.y + vp.height / 2;
            int half = 0;
            double light = 0;
            for (int x = vp.x; x < vp.x + vp.width; ++x) {
                const std::uint32_t v = c.pixel(x, y);
                ASSERT_EQ(v & 0xFFu, (v >> 16) & 0xFFu) << "not a grey at " << x;
                // Light is counted in fully white pixels, so partly lit columns add up to the
                // line's effective width.
                light += (v & 0xFFu) / 255.0;
                if ((v & 0xFFu) >= 128) ++half;
            }
            narrowest = std::min(narrowest, half);
            widest = std::max(widest, half);
            least = std::min(least, light);
            most = std::max(most, light);
        }
        EXPECT_GE(narrowest, 1) << width;
        EXPECT_LE(widest - narrowest, 1) << width;
        EXPECT_GT(least, 0.5) << width;
        // At width 800 a screen pixel is 1.25 window pixels wide, so the line's light must stay
        // below 2.25.
        EXPECT_LT(most, vp.width / 640.0 + 1) << width;
    }
}

// Across an edge between two colours of unlike channels, in both directions and
// both axes: every pixel is the first colour, the second, or one mix of them (each
// channel the same part of the way), and that part never steps back.
TEST(SharpConversion, MixesAnEdgesTwoColoursChannelByChannel) {
    const std::uint32_t from = 0x001040E0u, to = 0x00E0D020u;  // one channel falls, two rise
    auto channel = [](std::uint32_t v, int c) { return static_cast<int>((v >> (8 * c)) & 0xFFu); };
    for (const Size window : {Size{1000, 750}, Size{1440, 1080}}) {
        for (const bool across : {true, false}) {
            Display screen = patternScreen(ScreenMode::Vga16);
            // The edge is at 321 and 241 because 320 and 240 would fall between two output pixels:
            // 320 * 1.5625 is exactly 500. At 321 it falls at 501.5625, inside a pixel, so a mixed
            // one has to appear.
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    screen.pixels[static_cast<std::size_t>(y * 640 + x)] = (across ? x >= 321 : y >= 241) ? 2 : 1;
            PackedPalette palette{};
            palette[1] = from;
            palette[2] = to;
            const Rect vp = screenViewport(window);
            Canvas c(window.width, window.height, 4);
            convertAreaSharp(screen, palette, vp, vp, c.buffer);
            double part = 0;
            int mixed = 0;
            const int span = across ? vp.width : vp.height;
            for (int d = 0; d < span; ++d) {
                const std::uint32_t v = across ? c.pixel(vp.x + d, vp.y + 7) : c.pixel(vp.x + 7, vp.y + d);
                // Channel 2 has the widest range, 0x10 to 0xE0 or 208 steps, so it gives the
                // finest measure of how far the mix has gone. The other two channels are then held
                // to that same part.
                const double t = (channel(v, 2) - channel(from, 2)) / double(channel(to, 2) - channel(from, 2));
                for (int ch = 0; ch < 2; ++ch) {
                    // Each channel rounds down on its own.
                    const double want = channel(from, ch) + t * (channel(to, ch) - channel(from, ch));
                    ASSERT_NEAR(channel(v, ch), want, 2.5) << window.width << " at " << d << " channel " << ch;
                }
                // The slack of 0.01 is about two of the 208 steps.
                ASSERT_GE(t, part - 0.01) << window.width << (across ? " across" : " down") << " at " << d;
                part = t;
                if (v != from && v != to) ++mixed;
            }
            EXPECT_NEAR(part, 1.0, 0.01);
            // One edge, mixed over at most the width of an enlarged pixel in output pixels.
            EXPECT_GE(mixed, 1) << window.width;
            EXPECT_LE(mixed, 2) << window.width;
        }
    }
}

// The painter sends what changed and the filtered pixels around it; the window
// then holds what a whole redraw draws.
TEST(SharpConversion, APartialFrameEqualsAWholeOne) {
    for (const Size window : {Size{1000, 750}, Size{900, 600}, Size{1366, 768}}) {
        for (const ScreenMode mode : {ScreenMode::Vga16, ScreenMode::Vga256}) {
            const Display first = patternScreen(mode);
            const PackedPalette palette = testPalette(4);
            const int w = first.geometry.width, h = first.geometry.height;
            for (const Rect change : {Rect{0, 0, 1, 1}, Rect{w - 1, h - 1, 1, 1}, Rect{17, 5, 8, 8}, Rect{w / 3, 0, 1, h}}) {
                // The first painter draws a frame and then a change to it; the second draws only
                // the final screen, as the reference.
                ScreenPainter partial, whole;
                partial.setSharp(true);
                whole.setSharp(true);
                Canvas a(window.width, window.height, 4), b(window.width, window.height, 4);
                partial.paint(&first, Damage{0, h, false, true}, palette, 0, false, a.buffer);
                // This copy plays the window, which still shows the first frame while the painter
                // goes on drawing into a. Only its bytes may be used, since its buffer still
                // points at the memory of a.
                Canvas seen = a;
                Display next = first;
                for (int y = change.y; y < change.y + change.height; ++y)
                    for (int x = change.x; x < change.x + change.width; ++x)
                        next.pixels[static_cast<std::size_t>(y * w + x)] ^= 0x5A;
                // Only rows are given here; the changed columns are left for the painter to find.
                Damage damage;
                damage.firstRow = change.y;
                damage.endRow = change.y + change.height;
                const SentAreas sent = partial.paint(&next, damage, palette, 0, false, a.buffer);
                // If the painter fell back to a whole frame, the comparison below would say
                // nothing about partial ones.
                ASSERT_FALSE(sent.whole);
                // The window shows only what was sent of the drawing.
                for (int i = 0; i < sent.count; ++i) {
                    const Rect& r = sent.areas[static_cast<std::size_t>(i)];
                    for (int y = r.y; y < r.y + r.height; ++y) {
                        // Both canvases have the same pitch, so one offset serves source and
                        // target.
                        const auto at = static_cast<std::size_t>(y * a.buffer.pitch + r.x * 4);
                        std::memcpy(seen.bytes.data() + at, a.bytes.data() + at, static_cast<std::size_t>(r.width) * 4);
                    }
                }
                whole.paint(&next, Damage{0, h, false, true}, palette, 0, false, b.buffer);
                ASSERT_TRUE(seen.bytes == b.bytes) << window.width << "x" << window.height << " change at " << change.x
                                                << "," << change.y;
            }
        }
    }
}

// ---------------------------------------------------------------- what changed

class ChangedPixels : public ::testing::Test {
protected:
    // The copy is taken from the finished pattern, so screen must be declared before shown.
    ChangedPixels() : screen(patternScreen(ScreenMode::Vga16)), shown(screen.pixels) {}
    // XOR with 0xFF always alters the pixel, but a second change at the same place would put it
    // back.
    void change(int x, int y) { screen.pixels[static_cast<std::size_t>(y * 640 + x)] ^= 0xFF; }
    Display screen;
    std::vector<std::uint8_t> shown;
};

TEST_F(ChangedPixels, NothingChangedGivesAnEmptyRectangle) {
    EXPECT_EQ(changedPixels(screen, shown, 0, 480), Rect{});
}

TEST_F(ChangedPixels, GivesTheBoundsOfEveryChangeAndTakesThemIn) {
    change(200, 40);
    change(13, 300);
    change(639, 301);
    // Columns 13 to 639 make 627 and rows 40 to 301 make 262, both ends counted.
    EXPECT_EQ(changedPixels(screen, shown, 0, 480), (Rect{13, 40, 627, 262}));
    EXPECT_EQ(shown, screen.pixels);
    EXPECT_EQ(changedPixels(screen, shown, 0, 480), Rect{});
}

TEST_F(ChangedPixels, LooksOnlyAtTheGivenRows) {
    change(5, 10);
    change(6, 100);
    EXPECT_EQ(changedPixels(screen, shown, 50, 120), (Rect{6, 100, 1, 1}));
    // The row outside is still as the window showed it: found when its turn comes.
    EXPECT_EQ(changedPixels(screen, shown, -10, 20), (Rect{5, 10, 1, 1}));
}

TEST_F(ChangedPixels, RowsBeyondTheScreenAreLeftOut) {
    change(0, 479);
    // The end row is cut to 480, so the last row is still found; the next call starts at 480 and
    // has no rows left.
    EXPECT_EQ(changedPixels(screen, shown, 470, 900), (Rect{0, 479, 1, 1}));
    EXPECT_EQ(changedPixels(screen, shown, 480, 900), Rect{});
}

TEST_F(ChangedPixels, ACopyOfAnotherSizeIsReplacedAndTheRowsCount) {
    shown.assign(320 * 200, 0);  // from the mode before
    // With no usable copy to compare against, the requested rows count as changed across the full
    // width. The copy is replaced for the whole screen, not just for rows 16 to 31, so a later
    // call for other rows would find nothing.
    EXPECT_EQ(changedPixels(screen, shown, 16, 32), (Rect{0, 16, 640, 16}));
    EXPECT_EQ(shown, screen.pixels);
}

// Changed columns in runs: apart by fewer than the gap they are one, by the gap two.
TEST_F(ChangedPixels, RunsSplitAtTheGapAndSpanTheChangedRows) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changes;  // x, y
        std::vector<Rect> runs;
    };
    // Columns 10 and 42 have 31 unchanged ones between them and stay one run of 42 - 10 + 1 = 33;
    // at 43 there are 32 and it splits. All runs share the same rows: in "both edges" each column
    // changed in a single row, yet both runs span 16 to 31.
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"31 unchanged between", {{10, 20}, {42, 20}}, {{10, 20, 33, 1}}},
        {"32 unchanged between", {{10, 20}, {43, 20}}, {{10, 20, 1, 1}, {43, 20, 1, 1}}},
        {"rows apart in one run", {{100, 17}, {101, 30}}, {{100, 17, 2, 14}}},
        {"both edges", {{0, 16}, {639, 31}}, {{0, 16, 1, 16}, {639, 16, 1, 16}}},
        {"rows outside left for later", {{300, 15}, {300, 32}, {310, 24}}, {{310, 24, 1, 1}}},
    };
    for (const Case& c : cases) {
        Display now = screen;
        for (const auto& [x, y] : c.changes) now.pixels[static_cast<std::size_t>(y * 640 + x)] ^= 0xFF;
        std::vector<std::uint8_t> seen = screen.pixels;
        std::vector<Rect> runs;
        changedRuns(now, seen, 16, 32, 32, runs);
        EXPECT_EQ(runs, c.runs) << c.name;
        // Only the rows asked for may enter the copy, or changes elsewhere would be lost to the
        // later call that covers them.
        for (int y = 0; y < 480; ++y) {
            const bool taken = y >= 16 && y < 32;
            const auto row = static_cast<std::ptrdiff_t>(y * 640);
            EXPECT_TRUE(std::equal(seen.begin() + row, seen.begin() + row + 640,
                                   (taken ? now : screen).pixels.begin() + row))
                << c.name << ": row " << y << (taken ? " not taken in" : " taken in");
        }
    }
}

TEST(OutputArea, IsEmptyWhereNothingShows) {
    const ModeGeometry g = geometryOf(ScreenMode::Vga16);
    EXPECT_EQ(outputArea(g, {}, {0, 0, 640, 480}), Rect{});
    EXPECT_EQ(outputArea(g, {0, 480, 10, 10}, {0, 0, 640, 480}), Rect{});
    // An empty viewport has no size to scale by and must give an empty area.
    EXPECT_EQ(outputArea(g, {0, 0, 10, 10}, {}), Rect{});
    // Halved, a window row's centre lies on the second of its two rows.
    EXPECT_EQ(outputArea(g, {0, 0, 640, 1}, {0, 0, 320, 240}), Rect{});
    EXPECT_EQ(outputArea(g, {0, 1, 640, 1}, {0, 0, 320, 240}), (Rect{0, 0, 320, 1}));
}

}  // namespace
}  // namespace kukka::pixels
