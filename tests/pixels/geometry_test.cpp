// Output geometry: the window's default size, the 4:3 viewport, mapping and the cursor.
#include "frontends/pixels/geometry.hpp"

#include <gtest/gtest.h>

namespace kukka::pixels {
namespace {

// Pins down the integer arithmetic that places a 4:3 picture in a window. The tables follow a
// frame's path: a window size from the usable desktop, a viewport centred in the output, then
// screen rectangles and the cursor's cell. Several rows sit at a rounding boundary, so a change
// from rounding down to rounding to nearest fails here.
struct DefaultSizeCase {
    Size usable;
    Size expected;
};

class DefaultWindowSize : public ::testing::TestWithParam<DefaultSizeCase> {};

TEST_P(DefaultWindowSize, IsTheLargestWholeMultipleIn90Percent) {
    EXPECT_EQ(defaultWindowSize(GetParam().usable), GetParam().expected);
}

// 1920x1080 leaves 1728x972 at 90 %, where 1280x960 fits and 1920x1440 does not. 300x200 has room
// for only 240x180, so the last two rows show the floor of 320x240, which holds even when it
// exceeds the display.
INSTANTIATE_TEST_SUITE_P(Displays, DefaultWindowSize,
                         ::testing::Values(DefaultSizeCase{{1920, 1080}, {1280, 960}},
                                           DefaultSizeCase{{1280, 1024}, {640, 480}},
                                           DefaultSizeCase{{2560, 1440}, {1280, 960}},
                                           DefaultSizeCase{{3840, 2160}, {2560, 1920}},
                                           // 90 % of 1422 is 1279.8: two multiples do not fit yet.
                                           DefaultSizeCase{{1422, 1067}, {640, 480}},
                                           DefaultSizeCase{{1423, 1067}, {1280, 960}},
                                           // Too small for one multiple: the largest 4:3 in 90 %.
                                           DefaultSizeCase{{700, 500}, {600, 450}},
                                           DefaultSizeCase{{600, 800}, {540, 405}},
                                           DefaultSizeCase{{300, 200}, {320, 240}},
                                           DefaultSizeCase{{0, 0}, {320, 240}}));

struct WholeScaleCase {
    int native;
    int span;
    int expected;
};

class WholeScale : public ::testing::TestWithParam<WholeScaleCase> {};

TEST_P(WholeScale, IsTheLargestWholeNumberThatFits) {
    EXPECT_EQ(wholeScale(GetParam().native, GetParam().span), GetParam().expected);
}

// The quotient rounds down: 1440 / 200 is 7.2 and gives 7. A span below the native size gives 0,
// and so does a native size of 0, which must not become a divisor.
INSTANTIATE_TEST_SUITE_P(Spans, WholeScale,
                         ::testing::Values(WholeScaleCase{640, 640, 1}, WholeScaleCase{640, 1279, 1},
                                           WholeScaleCase{640, 1280, 2}, WholeScaleCase{640, 1000, 1},
                                           WholeScaleCase{480, 1080, 2}, WholeScaleCase{200, 480, 2},
                                           WholeScaleCase{200, 1440, 7}, WholeScaleCase{640, 639, 0},
                                           WholeScaleCase{640, 0, 0}, WholeScaleCase{0, 640, 0}));

struct ViewportCase {
    Size output;
    Rect expected;
};

class ScreenViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ScreenViewport, Is43AndCentred) {
    const Rect vp = screenViewport(GetParam().output);
    EXPECT_EQ(vp, GetParam().expected);
}

// 1000x500 has room for 666.67 columns; the width drops to 666 and the offset is (1000 - 666) / 2
// = 167. An odd column left over, as at 641, goes to the right, and an empty or negative output
// gives an empty viewport.
INSTANTIATE_TEST_SUITE_P(Outputs, ScreenViewport,
                         ::testing::Values(ViewportCase{{640, 480}, {0, 0, 640, 480}},
                                           ViewportCase{{1280, 960}, {0, 0, 1280, 960}},
                                           ViewportCase{{800, 480}, {80, 0, 640, 480}},
                                           ViewportCase{{640, 600}, {0, 60, 640, 480}},
                                           ViewportCase{{1920, 1080}, {240, 0, 1440, 1080}},
                                           ViewportCase{{1000, 500}, {167, 0, 666, 500}},
                                           ViewportCase{{641, 480}, {0, 0, 640, 480}},
                                           ViewportCase{{0, 0}, {0, 0, 0, 0}},
                                           ViewportCase{{-5, 100}, {0, 0, 0, 0}}));

TEST(MapToViewport, IsTheIdentityAtNativeSize) {
    const Rect r{13, 365, 8, 2};
    EXPECT_EQ(mapToViewport(r, {640, 480}, {0, 0, 640, 480}), r);
}

TEST(MapToViewport, StretchesThe320x200ModeTo43) {
    // 320x200 fills a 640x480 viewport: twice as wide, 2.4 times as tall.
    EXPECT_EQ(mapToViewport({0, 0, 320, 200}, {320, 200}, {0, 0, 640, 480}), (Rect{0, 0, 640, 480}));
    // Both edges are scaled and rounded down, and the height is their difference: rows 7 and 8
    // land at 16.8 and 19.2, so 16 to 19 gives 3. Rounding the height of 2.4 by itself would give
    // 2.
    EXPECT_EQ(mapToViewport({8, 7, 8, 1}, {320, 200}, {0, 0, 640, 480}), (Rect{16, 16, 16, 3}));
}

TEST(MapToViewport, KeepsTheLetterboxOffset) {
    EXPECT_EQ(mapToViewport({320, 240, 1, 1}, {640, 480}, {240, 0, 1440, 1080}), (Rect{960, 540, 2, 2}));
}

TEST(MapToViewport, KeepsAThinLineVisibleInASmallWindow) {
    // Rows 13 and 14 halve to 6.5 and 7, so the edges 6 and 7 keep one row.
    const Rect r = mapToViewport({0, 13, 8, 1}, {640, 480}, {0, 0, 320, 240});
    EXPECT_EQ(r.height, 1);
    EXPECT_EQ(r.width, 4);
}

struct CursorCase {
    ScreenMode mode;
    int row, col;
    Rect expected;
};

class CursorRect : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorRect, UnderlinesTheCell) {
    const CursorCase& c = GetParam();
    EXPECT_EQ(cursorRect(geometryOf(c.mode), c.row, c.col), c.expected);
}

// Rows and columns count from 1. In Vga16, row 23 and column 18 start at x = 17 * 8 = 136 and y =
// 22 * 16 = 352, and the underline lies 13 lines further down, at 365.
INSTANTIATE_TEST_SUITE_P(Modes, CursorRect,
                         ::testing::Values(CursorCase{ScreenMode::Vga16, 23, 18, {136, 365, 8, 2}},
                                           CursorCase{ScreenMode::Vga16, 1, 1, {0, 13, 8, 2}},
                                           CursorCase{ScreenMode::Vga256, 1, 1, {0, 7, 8, 1}},
                                           CursorCase{ScreenMode::StartupText, 25, 80, {632, 397, 8, 2}},
                                           // Outside the grid: the nearest cell.
                                           CursorCase{ScreenMode::Vga16, 31, 81, {632, 477, 8, 2}},
                                           CursorCase{ScreenMode::Vga256, 0, 0, {0, 7, 8, 1}}));

}  // namespace
}  // namespace kukka::pixels
