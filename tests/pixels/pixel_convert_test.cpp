// Palette lookup and scaling of the frames an output draws, and finding what changed.
#include "frontends/pixels/pixel_convert.hpp"
#include "tests/pixels/pattern_screen.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace kukka::pixels {
namespace {

TEST(PackedPalette, ExpandsSixBitComponentsIntoRgbaBytesAsTheDacShowsThem) {
    std::array<Rgb6, 256> p{};
    p[1] = {63, 0, 42};
    p[2] = {21, 32, 1};
    const PackedPalette rgba = rgbaPalette(p);
    auto bytesOf = [&](int i) {
        std::array<std::uint8_t, 4> b{};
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
    const std::uint32_t mask = bytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * bytesPerPixel)) - 1;
    PackedPalette p{};
    for (std::uint32_t i = 0; i < 256; ++i) p[i] = ((i + 1) * 0x9E3779B9u) & mask;
    return p;
}

// Window memory with a padded pitch, all of it a sentinel byte to begin with.
struct Canvas {
    Canvas(int w, int h, int bpp)
        : bytes(static_cast<std::size_t>((w * bpp + kPad) * h), kSentinel),
          buffer{bytes.data(), w * bpp + kPad, bpp, w, h} {}
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = bytes.data() + static_cast<std::size_t>(y * buffer.pitch + x * buffer.bytesPerPixel);
        std::uint32_t v = 0;
        for (int i = 0; i < buffer.bytesPerPixel; ++i) {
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
    static constexpr int kPad = 12;
    static constexpr std::uint8_t kSentinel = 0xA5;
    std::vector<std::uint8_t> bytes;
    PixelBuffer buffer;
};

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
    Canvas drawnWhole(const Display& s) const {
        Canvas c(window.width, window.height, bpp);
        convertAreaScaled(s, palette, viewport, viewport, c.buffer);
        return c;
    }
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
    const Rect changes[] = {{0, 0, 1, 1}, {w - 1, h - 1, 1, 1}, {17, 5, 8, 8}, {0, h / 2, w, 3}, {w / 3, 0, 1, h}};
    for (const Rect& change : changes) {
        Canvas partial = drawnWhole(screen);
        std::vector<std::uint8_t> shown = screen.pixels;
        Display next = screen;
        for (int y = change.y; y < change.y + change.height; ++y)
            for (int x = change.x; x < change.x + change.width; ++x)
                next.pixels[static_cast<std::size_t>(y * w + x)] ^= 0x5A;
        const Rect changed = changedPixels(next, shown, 0, h);
        ASSERT_EQ(changed, change);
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
    const Rect areas[] = {{viewport.x + 3, viewport.y + 5, 7, 4},
                          {viewport.x + 1, viewport.y, 1, 1},
                          {viewport.x + viewport.width - 9, viewport.y + viewport.height - 2, 30, 30},
                          {-4, -4, viewport.x + 9, viewport.y + 6}};
    for (const Rect& area : areas) {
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
            const std::size_t padding = static_cast<std::size_t>(y * c.buffer.pitch + window.width * bpp);
            for (int i = 0; i < Canvas::kPad; ++i) ASSERT_EQ(c.bytes[padding + static_cast<std::size_t>(i)], Canvas::kSentinel);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<ScaledConversion::ParamType>& c) {
    return std::string(std::get<0>(c.param).name) + "_" + std::to_string(std::get<1>(c.param)) + "Bytes";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaledConversion,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Values(4, 3, 2, 1)), caseName);

TEST(ScaledConversion, AtAWholeMultipleFillsTheRectangleMapToViewportGives) {
    const Display screen = patternScreen(ScreenMode::Vga16);
    const PackedPalette palette = testPalette(4);
    for (const Rect viewport : {Rect{0, 0, 640, 480}, Rect{60, 0, 1280, 960}, Rect{0, 30, 1920, 1440}}) {
        Canvas c(viewport.x + viewport.width, viewport.y + viewport.height, 4);
        convertAreaScaled(screen, palette, viewport, viewport, c.buffer);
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
    convertAreaScaled(screen, palette, {0, 0, 4, 3}, {1, 1, 2, 1}, c.buffer);
    const std::uint8_t* row = c.bytes.data() + c.buffer.pitch;
    const std::vector<std::uint8_t> got(row, row + 12);
    const std::vector<std::uint8_t> want{0xA5, 0xA5, 0xA5, 0xCC, 0xBB, 0xAA, 0xCC, 0xBB, 0xAA, 0xA5, 0xA5, 0xA5};
    EXPECT_EQ(got, want);
}

// ---------------------------------------------------------------- what changed

class ChangedPixels : public ::testing::Test {
protected:
    ChangedPixels() : screen(patternScreen(ScreenMode::Vga16)), shown(screen.pixels) {}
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
    EXPECT_EQ(changedPixels(screen, shown, 470, 900), (Rect{0, 479, 1, 1}));
    EXPECT_EQ(changedPixels(screen, shown, 480, 900), Rect{});
}

TEST_F(ChangedPixels, ACopyOfAnotherSizeIsReplacedAndTheRowsCount) {
    shown.assign(320 * 200, 0);  // from the mode before
    EXPECT_EQ(changedPixels(screen, shown, 16, 32), (Rect{0, 16, 640, 16}));
    EXPECT_EQ(shown, screen.pixels);
}

TEST(OutputArea, IsEmptyWhereNothingShows) {
    const ModeGeometry g = geometryOf(ScreenMode::Vga16);
    EXPECT_EQ(outputArea(g, {}, {0, 0, 640, 480}), Rect{});
    EXPECT_EQ(outputArea(g, {0, 480, 10, 10}, {0, 0, 640, 480}), Rect{});
    EXPECT_EQ(outputArea(g, {0, 0, 10, 10}, {}), Rect{});
    // Halved, a window row's centre lies on the second of its two rows.
    EXPECT_EQ(outputArea(g, {0, 0, 640, 1}, {0, 0, 320, 240}), Rect{});
    EXPECT_EQ(outputArea(g, {0, 1, 640, 1}, {0, 0, 320, 240}), (Rect{0, 0, 320, 1}));
}

}  // namespace
}  // namespace kukka::pixels
