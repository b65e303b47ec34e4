// Run-length coded 8-bit pictures: the decoder on its own, then through the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/picture/picture_layout.hpp"
#include "tests/support/bmp_file.hpp"
#include "tests/program/picture/picture_fixture.hpp"

namespace kukka::testing {
namespace {
using kukka::testing::PrintTo;

using Bytes = std::vector<std::uint8_t>;

// The decoder on a picture of this size, reading from next.
template <typename Next>
Bytes decodeSized(Next next, int width, int height) {
    PictureHeader header;
    header.width = width;
    header.height = height;
    PictureFormat format;
    format.compression = kRunLength8;
    return decodeRle8(next, header, computePictureLayout(header, format));
}

Bytes decode(const Bytes& stream, int width, int height) {
    std::size_t at = 0;
    return decodeSized([&]() -> std::optional<std::uint8_t> {
        if (at >= stream.size()) return std::nullopt;
        return stream[at++];
    }, width, height);
}

// How many bytes the decoder takes from an endless stream of one byte before it stops.
std::size_t bytesTaken(std::uint8_t fill, int width, int height) {
    std::size_t taken = 0;
    decodeSized([&]() -> std::optional<std::uint8_t> {
        if (taken >= 100'000'000) return std::nullopt;  // a guard, far past any bound below
        ++taken;
        return fill;
    }, width, height);
    return taken;
}

struct StopCase {
    const char* name;
    int width, height;
    std::size_t atMost;
};

struct Rle8Stops : ::testing::TestWithParam<StopCase> {};

// A 2 GiB file of zeros is end-of-line codes without end: after the last row that can
// show, decoding stops instead of reading them all.
TEST_P(Rle8Stops, OnceNoLaterByteCanShow) {
    const StopCase& c = GetParam();
    EXPECT_LE(bytesTaken(0, c.width, c.height), c.atMost);
}

INSTANTIATE_TEST_SUITE_P(EndOfLinesOnly, Rle8Stops,
                         ::testing::Values(StopCase{"BottomUp", 4, 3, 2 * 3},
                                           StopCase{"BottomUpTallerThanTheScreen", 4, 32767, 2 * 32767},
                                           StopCase{"TopDownOnlyTheShownRows", 4, -32767, 2 * 200}),
                         [](const auto& row) { return std::string(row.param.name); });

struct RleCase {
    std::string name;
    int width, height;
    Bytes stream;
    Bytes shown;  // rows from the top
};

struct Rle8Decoding : ::testing::TestWithParam<RleCase> {};

TEST_P(Rle8Decoding, GivesThePixelsTopRowFirst) {
    const RleCase& c = GetParam();
    EXPECT_EQ(decode(c.stream, c.width, c.height), c.shown);
}

// Rows are coded bottom row first unless the height is negative.
const RleCase kStreams[] = {
    {"RunsAndEndOfLine", 4, 2, {2, 5, 2, 6, 0, 0, 4, 7, 0, 1}, {7, 7, 7, 7, /**/ 5, 5, 6, 6}},
    {"OddAbsoluteRunIsPadded", 4, 1, {0, 3, 1, 2, 3, 0, 1, 9, 0, 1}, {1, 2, 3, 9}},
    {"EvenAbsoluteRunIsNotPadded", 4, 1, {0, 4, 1, 2, 3, 4, 0, 1}, {1, 2, 3, 4}},
    {"DeltaMovesRightAndUp", 4, 3, {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, {0, 0, 0, 0, /**/ 0, 0, 0, 6, /**/ 5, 0, 0, 0}},
    {"EndOfPictureStops", 4, 1, {1, 5, 0, 1, 1, 6}, {5, 0, 0, 0}},
    {"StreamEndingInARun", 4, 2, {3, 5}, {0, 0, 0, 0, /**/ 5, 5, 5, 0}},
    {"StreamEndingInAnAbsoluteRun", 4, 1, {0, 4, 1, 2}, {1, 2, 0, 0}},
    {"StreamEndingInADelta", 4, 1, {1, 5, 0, 2, 1}, {5, 0, 0, 0}},
    // Writers code rows out to their padded length: what lies past the width is dropped.
    {"RunPastTheRowEndIsCut", 4, 2, {6, 5, 2, 7, 0, 1}, {0, 0, 0, 0, /**/ 5, 5, 5, 5}},
    {"RowPaddingThenTheNextRow", 4, 2, {6, 5, 0, 0, 2, 7, 0, 1}, {7, 7, 0, 0, /**/ 5, 5, 5, 5}},
    {"AbsoluteRunPastTheRowEndIsCut", 2, 2, {0, 3, 1, 2, 3, 0, 0, 0, 1, 9, 0, 1}, {9, 0, /**/ 1, 2}},
    {"DeltaPastTheRightEdgeStops", 4, 2, {1, 5, 0, 2, 9, 0, 1, 6}, {0, 0, 0, 0, /**/ 5, 0, 0, 0}},
    {"DeltaPastTheTopStops", 4, 2, {1, 5, 0, 2, 0, 2, 1, 6}, {0, 0, 0, 0, /**/ 5, 0, 0, 0}},
    {"PixelsAboveTheLastRowStop", 2, 1, {1, 5, 0, 0, 1, 6}, {5, 0}},
    {"TopDown", 4, -2, {2, 5, 0, 0, 2, 6, 0, 1}, {5, 5, 0, 0, /**/ 6, 6, 0, 0}},
    {"NothingForAnEmptyPicture", 0, 0, {1, 5, 0, 1}, {}},
};

INSTANTIATE_TEST_SUITE_P(Picture, Rle8Decoding, ::testing::ValuesIn(kStreams),
                         CaseName{});

TEST(Rle8Clipping, KeepsOnlyTheShownPartOfAWideAndTallPicture) {
    // 400 x 300, bottom-up: stored row 100 is picture row 199, the lowest one shown.
    Bytes stream;
    for (int i = 0; i < 99; ++i) stream.insert(stream.end(), {0, 0});
    stream.insert(stream.end(), {3, 9, 0, 0});           // stored row 99: picture row 200, off the screen
    stream.insert(stream.end(), {255, 1, 145, 2, 0, 1});  // stored row 100: 400 pixels
    const Bytes shown = decode(stream, 400, 300);
    ASSERT_EQ(shown.size(), 320u * 200u);
    Bytes expected(320u * 200u, 0);
    for (int x = 0; x < 320; ++x) expected[199u * 320u + static_cast<unsigned>(x)] = x < 255 ? 1 : 2;
    EXPECT_EQ(shown, expected);
}

using PictureRunLength = PictureTest;

BmpFile runLengthPicture(const Bytes& stream, int width, int height) {
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.compression = 1;
    bmp.data = stream;
    return bmp;
}

TEST_F(PictureRunLength, IsDecodedOntoTheScreen) {
    // 6 x 3, bottom row first: a run, an end of line, an odd absolute run, a delta up a row, a run.
    const Bytes stream = {6, 40, 0, 0, 0, 3, 41, 42, 43, 0, 0, 2, 0, 1, 2, 46, 0, 1};
    const Bytes rows = {0, 0, 0, 46, 46, 0, /**/ 41, 42, 43, 0, 0, 0, /**/ 40, 40, 40, 40, 40, 40};
    writePicture(runLengthPicture(stream, 6, 3).build());
    HeadlessHost host;
    host.type("\n");
    const PictureRun run = runPicture(host);
    ASSERT_TRUE(run.shown);
    // 6 x 3 is centred at 157, 98.
    auto pixel = [&](int x, int y) { return rows[static_cast<std::size_t>(y * 6 + x)]; };
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(157, 98, 6, 3, pixel), "rle8"));
    EXPECT_FALSE(run.fileOpenAfter);
}

TEST_F(PictureRunLength, StreamBeforeTheFileGivesAnEmptyPicture) {
    BmpFile bmp = runLengthPicture({6, 40, 0, 1}, 6, 3);
    bmp.dataOffset = -4;
    writePicture(bmp.build());
    HeadlessHost host;
    host.type("\n");
    const PictureRun run = runPicture(host);
    ASSERT_TRUE(run.shown);
    EXPECT_EQ(run.readsBeforeStart, 0);
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(157, 98, 6, 3, [](int, int) { return std::uint8_t{0}; }),
                            "rle8-before-file"));
}

TEST_F(PictureRunLength, StreamEndingAtTheFileEndLeavesTheRestBlack) {
    // Cut inside the absolute run: the bottom row and two pixels of the next.
    writePicture(runLengthPicture({6, 40, 0, 0, 0, 5, 41, 42}, 6, 3).build());
    HeadlessHost host;
    host.type("\n");
    const PictureRun run = runPicture(host);
    ASSERT_TRUE(run.shown);
    const Bytes rows = {0, 0, 0, 0, 0, 0, /**/ 41, 42, 0, 0, 0, 0, /**/ 40, 40, 40, 40, 40, 40};
    auto pixel = [&](int x, int y) { return rows[static_cast<std::size_t>(y * 6 + x)]; };
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(157, 98, 6, 3, pixel), "rle8-cut"));
}

// A host whose user has pressed Ctrl+C: long decoding asks, and the run ends there.
class InterruptedHost : public HeadlessHost {
public:
    bool closeRequested() override {
        ++asked;
        return true;
    }
    int asked = 0;
};

TEST_F(PictureRunLength, ALongStreamAnswersCtrlC) {
    // One row of runs that never ends the row: every byte is read unless the user is asked.
    Bytes stream;
    for (int i = 0; i < 1'000'000; ++i) stream.insert(stream.end(), {255, 7});
    writePicture(runLengthPicture(stream, 6, 1).build());
    InterruptedHost host;
    host.type("\n");
    const PictureRun run = runPicture(host);
    EXPECT_EQ(run.outcome.how, RunOutcome::How::Ended);
    EXPECT_FALSE(run.shown) << "the program ended inside the decoding";
    EXPECT_EQ(host.asked, 1);
}

}  // namespace
}  // namespace kukka::testing
