// Valid bitmaps that a fixed table offset, an estimated row length or a
// bottom-up-only reading would show wrongly, and broken files that must not
// make the display read before the file or draw outside the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/bmp_file.hpp"
#include "tests/program/picture/picture_fixture.hpp"

namespace kukka::testing {
namespace {
using kukka::testing::PrintTo;

Rgb6 sixBit(const std::array<std::uint8_t, 4>& stored) {
    return {static_cast<std::uint8_t>(stored[2] / 4), static_cast<std::uint8_t>(stored[1] / 4),
            static_cast<std::uint8_t>(stored[0] / 4)};
}

struct TableCase {
    std::string name;
    std::uint32_t infoHeaderSize;
    std::uint32_t coloursUsed;
    int tableEntries;
    std::function<Rgb6(int)> expected;  // palette entry i after the load
};

struct PictureColourTable : PictureTest, ::testing::WithParamInterface<TableCase> {};

TEST_P(PictureColourTable, IsFoundAfterTheInformationHeaderAndHoldsItsCount) {
    const TableCase& c = GetParam();
    BmpFile bmp;
    bmp.width = 12;
    bmp.height = 6;
    bmp.infoHeaderSize = c.infoHeaderSize;
    bmp.coloursUsed = c.coloursUsed;
    bmp.tableEntries = c.tableEntries;
    const PictureRun run = showWithEnter(*this, bmp);
    ASSERT_TRUE(run.shown);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(run.screen.palette[static_cast<std::size_t>(i)], c.expected(i)) << i;
    // The pixels still come from the data offset in the header.
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(154, 97, 12, 6, patternPixel), c.name));
}

Rgb6 fromTable(int i) { return sixBit(patternColour(i)); }
std::function<Rgb6(int)> firstEntries(int count) {
    return [count](int i) { return i < count ? fromTable(i) : Rgb6{}; };
}

const TableCase kTables[] = {
    {"Header52", 52, 0, 256, fromTable},
    {"Header56", 56, 0, 256, fromTable},
    {"Header108", 108, 0, 256, fromTable},
    {"Header124", 124, 256, 256, fromTable},
    // A header size we do not know keeps the table at offset 54, as in a 40-byte header:
    // the 24 padding bytes of this 64-byte header read as six black entries.
    {"UnknownHeaderSizeReadsAt54", 64, 0, 256, [](int i) { return i < 6 ? Rgb6{} : fromTable(i - 6); }},
    {"SixteenColoursUsed", 40, 16, 16, firstEntries(16)},
    {"OneColourUsed", 108, 1, 1, firstEntries(1)},
    {"ZeroMeansAll", 40, 0, 256, fromTable},
    {"TooManyMeansAll", 40, 300, 256, fromTable},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureColourTable, ::testing::ValuesIn(kTables),
                         CaseName{});

struct RowsCase {
    std::string name;
    std::function<BmpFile()> bmp;
    int left, top, columns, rows;
    std::function<std::uint8_t(int, int)> pixel;  // what picture pixel (x, y) shows
};

struct PictureRows : PictureTest, ::testing::WithParamInterface<RowsCase> {};

TEST_P(PictureRows, AreReadWithThePaddedRowLengthInTheirStoredOrder) {
    const RowsCase& c = GetParam();
    const PictureRun run = showWithEnter(*this, c.bmp());
    ASSERT_TRUE(run.shown) << run.startupText;
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(c.left, c.top, c.columns, c.rows, c.pixel), c.name));
    EXPECT_EQ(run.readsBeforeStart, 0);
    EXPECT_EQ(run.pokesOutsideFrame, 0);
    EXPECT_FALSE(run.fileOpenAfter);
}

BmpFile padded101x100() {
    BmpFile bmp;
    bmp.width = 101;
    bmp.height = 100;
    return bmp;
}

BmpFile withTrailingBytes() {
    BmpFile bmp = padded101x100();
    bmp.trailingBytes = 150;  // enough to make an estimate from the file size come out at 106
    return bmp;
}

BmpFile topDown() {
    BmpFile bmp = padded101x100();
    bmp.height = -100;
    return bmp;
}

BmpFile heightZero() {
    BmpFile bmp = padded101x100();
    bmp.height = 0;
    return bmp;
}

BmpFile negativeWidth() {
    BmpFile bmp = padded101x100();
    bmp.width = -5;
    bmp.data = std::vector<std::uint8_t>(500, 0x55);
    return bmp;
}

// Cut after 30 whole stored rows and 50 bytes of the next: the bottom 30 rows,
// and the left half of the row above them.
constexpr std::size_t kCutAfter = 1078 + 104 * 30 + 50;
BmpFile truncatedInPixels() {
    BmpFile bmp = padded101x100();
    bmp.truncateTo = kCutAfter;
    return bmp;
}
std::uint8_t presentBeforeCut(int x, int y) {
    const std::size_t offset = 1078 + static_cast<std::size_t>(99 - y) * 104 + static_cast<std::size_t>(x);
    return offset < kCutAfter ? patternPixel(x, y) : 0;
}

std::uint8_t blank(int, int) { return 0; }

const RowsCase kRows[] = {
    {"TrailingBytesDoNotShear", withTrailingBytes, 110, 50, 101, 100, patternPixel},
    {"TopDownUsesTheHeightsSize", topDown, 110, 50, 101, 100, patternPixel},
    {"HeightZeroDrawsNothing", heightZero, 0, 0, 0, 0, blank},
    {"NegativeWidthDrawsNothing", negativeWidth, 0, 0, 0, 0, blank},
    {"TruncatedInThePixels", truncatedInPixels, 110, 50, 101, 100, presentBeforeCut},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureRows, ::testing::ValuesIn(kRows),
                         CaseName{});

using PictureBrokenFile = PictureTest;

TEST_F(PictureBrokenFile, TruncatedInTheColourTableLoadsWhatIsThere) {
    BmpFile bmp = padded101x100();
    bmp.truncateTo = 54 + 4 * 100 + 2;  // entry 100 has only its blue and green bytes
    const PictureRun run = showWithEnter(*this, bmp);
    ASSERT_TRUE(run.shown);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(run.screen.palette[static_cast<std::size_t>(i)], fromTable(i)) << i;
    const auto entry100 = patternColour(100);
    EXPECT_EQ(run.screen.palette[100], (Rgb6{0, static_cast<std::uint8_t>(entry100[1] / 4),
                                             static_cast<std::uint8_t>(entry100[0] / 4)}));
    for (int i = 101; i < 256; ++i) EXPECT_EQ(run.screen.palette[static_cast<std::size_t>(i)], Rgb6{}) << i;
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(110, 50, 101, 100, blank), "table-cut"));
}

TEST_F(PictureBrokenFile, NegativeDataOffsetReadsNothingBeforeTheFile) {
    BmpFile bmp;
    bmp.width = 64;
    bmp.height = 40;
    bmp.dataOffset = -1000;  // its high byte is 252
    const std::vector<std::uint8_t> bytes = bmp.build();
    const PictureRun run = showWithEnter(*this, bmp);
    ASSERT_TRUE(run.shown);
    ASSERT_EQ(run.header->dataOffset, -1000);
    EXPECT_EQ(run.readsBeforeStart, 0);
    // Rows still lie 64 bytes apart from the (negative) offset; those that begin
    // before the file show colour 0 where they do.
    auto shown = [&](int x, int y) -> std::uint8_t {
        const long offset = -1000L + (39 - y) * 64L + x;
        return offset >= 0 && offset < static_cast<long>(bytes.size()) ? bytes[static_cast<std::size_t>(offset)] : 0;
    };
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(128, 80, 64, 40, shown), "negative-offset"));
}

TEST_F(PictureBrokenFile, HugeSidesAndADistantOffsetStayInsideTheFrame) {
    BmpFile bmp;
    bmp.width = 32767;
    bmp.height = -32768;
    bmp.dataOffset = 32767;
    bmp.data = std::vector<std::uint8_t>(3000, 0x77);
    const PictureRun run = showWithEnter(*this, bmp);
    ASSERT_TRUE(run.shown);
    EXPECT_EQ(run.readsBeforeStart, 0);
    EXPECT_EQ(run.pokesOutsideFrame, 0);
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(0, 0, 320, 200, blank), "huge"));
}

}  // namespace
}  // namespace kukka::testing
