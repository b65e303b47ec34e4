// Palette lookup of the frames the window uploads.
#include "frontends/window/frame_convert.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kukka::window {
namespace {

// Checks the two steps from a palette screen to 32-bit pixels: widening the palette to ARGB, then
// looking up rows of pixels in it. Each 6-bit component becomes 8 bits with its top two bits
// repeated at the bottom: 32 gives 128 + 2 = 0x82, and 63 gives 0xFF. Alpha is always 0xFF here.
TEST(ArgbPalette, ExpandsSixBitComponentsAsTheDacShowsThem) {
    std::array<Rgb6, 256> p{};
    p[0] = {0, 0, 0};
    p[1] = {63, 0, 42};
    p[2] = {21, 32, 1};
    const ArgbPalette argb = argbPalette(p);
    EXPECT_EQ(argb[0], 0xFF000000u);
    EXPECT_EQ(argb[1], 0xFFFF00AAu);
    EXPECT_EQ(argb[2], 0xFF558204u);
}

class ConvertRows : public ::testing::Test {
protected:
    void SetUp() override {
        screen.mode = ScreenMode::Vga256;
        screen.geometry = geometryOf(ScreenMode::Vga256);
        screen.pixels.assign(320 * 200, 0);
        // Each row is the one above shifted by a pixel, so a conversion starting at the wrong row
        // shows.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                screen.pixels[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>((x + y) & 0xFF);
        // The largest value, 255 * 3 = 765, stays clear of the alpha byte, and no two entries are
        // equal.
        for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 3);
    }
    // A destination with room for `rows` rows of a pitch wider than the screen,
    // filled with a sentinel so stray writes show.
    std::vector<std::uint32_t> destination(int rows) const {
        return std::vector<std::uint32_t>(static_cast<std::size_t>(rows * kPitchPixels), kSentinel);
    }
    // Ten pixels more than a row, which must stay untouched.
    static constexpr int kPitchPixels = 330;
    static constexpr std::uint32_t kSentinel = 0x12345678u;
    Screen screen;
    ArgbPalette palette{};
};

TEST_F(ConvertRows, WritesTheGivenRowsAtThePitch) {
    auto dest = destination(2);
    // The end row is exclusive and the pitch is in bytes: rows 10 and 11, 1320 bytes apart.
    convertRows(screen, palette, 10, 12, dest.data(), kPitchPixels * 4);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(dest[static_cast<std::size_t>(row * kPitchPixels + x)], palette[(x + 10 + row) & 0xFF])
                << "row " << row << " x " << x;
        for (int x = 320; x < kPitchPixels; ++x)
            ASSERT_EQ(dest[static_cast<std::size_t>(row * kPitchPixels + x)], kSentinel) << "padding written";
    }
}

TEST_F(ConvertRows, StopsAtTheBottomOfTheScreen) {
    auto dest = destination(7);
    // Seven rows are asked for but only 198 and 199 exist; the third destination row must keep the
    // sentinel.
    convertRows(screen, palette, 198, 205, dest.data(), kPitchPixels * 4);
    EXPECT_EQ(dest[0], palette[198]);
    EXPECT_EQ(dest[kPitchPixels], palette[199]);
    EXPECT_EQ(dest[2 * kPitchPixels], kSentinel);
}

TEST_F(ConvertRows, FollowsAChangedPalette) {
    auto dest = destination(1);
    // Pixel 5 of row 0 has index 5, so the new colour must show there.
    palette[5] = 0xFFABCDEFu;
    convertRows(screen, palette, 0, 1, dest.data(), kPitchPixels * 4);
    EXPECT_EQ(dest[5], 0xFFABCDEFu);
}

}  // namespace
}  // namespace kukka::window
