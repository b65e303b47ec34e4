// The picture on the 320x200 screen: placement and clipping, palette, waiting
// line, file name and the hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/support/bmp_file.hpp"
#include "tests/program/picture/picture_fixture.hpp"

namespace kukka::testing {
namespace {
using kukka::testing::PrintTo;

// Shows small generated bitmaps on the 320x200 screen and compares the result with frames computed
// in the tests. Most tests write a file, script the Enter that ends the size report and then
// examine the finished run: pixels, palette, text rows, ticks held and keys still queued. The
// waiting line is the exception: it is gone once the picture is up, so its test calls the palette
// loader itself and reads the screen straight afterwards.
BmpFile sized(int width, int height) {
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp;
}

struct PlacementCase {
    std::string name;
    int width, height;
    // Worked out for each direction on its own: half the free space, or 0 when the picture is
    // larger than the screen.
    int left, top;  // where picture pixel (0, 0) lands
};

struct PicturePlacement : PictureTest, ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PicturePlacement, IsCentredOrShowsItsTopLeftCorner) {
    const PlacementCase& c = GetParam();
    const PictureRun run = showWithEnter(*this, sized(c.width, c.height));
    ASSERT_TRUE(run.shown);
    // Only the part that fits is expected: 640x480 is cut to its first 320 columns and 200 rows.
    const int columns = std::min(c.width, 320), rows = std::min(c.height, 200);
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(c.left, c.top, columns, rows, patternPixel), c.name));
    // Clipping must happen before the write: no pixel may land outside the frame, even for
    // pictures larger than it.
    EXPECT_EQ(run.pokesOutsideFrame, 0);
    EXPECT_EQ(run.readsBeforeStart, 0);
    EXPECT_FALSE(run.fileOpenAfter);
}

// Halves go to the even neighbour, so the odd widths differ: 319 leaves 0.5 and starts at 0, 317
// leaves 1.5 and starts at 2, 315 leaves 2.5 and also starts at 2. A picture too tall is still
// centred across: (320 - 32) / 2 = 144.
const PlacementCase kPlacements[] = {
    {"Full320x200HidesTheName", 320, 200, 0, 0},
    {"Padded101x100", 101, 100, 110, 50},  // 109.5 rounds to even
    {"Width319", 319, 10, 0, 95},
    {"Width317", 317, 10, 2, 95},
    {"Width315", 315, 10, 2, 95},  // 2.5 rounds to even
    {"Height199", 20, 199, 150, 0},
    {"Height1", 20, 1, 150, 100},  // 99.5 rounds to even
    {"Corner640x480", 640, 480, 0, 0},
    {"TallerThanTheScreen", 32, 300, 144, 0},
};

INSTANTIATE_TEST_SUITE_P(Picture, PicturePlacement, ::testing::ValuesIn(kPlacements),
                         CaseName{});

using PictureDisplay = PictureTest;

TEST_F(PictureDisplay, Padded101x100FileHasTheExpectedSize) {
    EXPECT_EQ(sized(101, 100).build().size(), 11478u);
}

// The file stores blue, green, red and a spare byte; the palette wants red first. Dividing by 4
// brings 0 to 255 down to 0 to 63.
Rgb6 sixBit(const std::array<std::uint8_t, 4>& stored) {
    return {static_cast<std::uint8_t>(stored[2] / 4), static_cast<std::uint8_t>(stored[1] / 4),
            static_cast<std::uint8_t>(stored[0] / 4)};
}

TEST_F(PictureDisplay, LoadsEveryColourRoundedDownToSixBits) {
    BmpFile bmp = sized(16, 16);
    bmp.colour = [](int i) -> std::array<std::uint8_t, 4> {
        if (i == 77) return {255, 128, 3, 0};  // blue, green, red
        return patternColour(i);
    };
    const PictureRun run = showWithEnter(*this, bmp);
    ASSERT_TRUE(run.shown);
    // Three different values show a swapped order, and red 3 shows the rounding: 3 / 4 gives 0,
    // where rounding to nearest would give 1.
    EXPECT_EQ(run.screen.palette[77], (Rgb6{0, 32, 63}));
    for (int i = 0; i < 256; ++i) {
        if (i == 77) continue;
        EXPECT_EQ(run.screen.palette[static_cast<std::size_t>(i)], sixBit(patternColour(i))) << i;
    }
}

TEST_F(PictureDisplay, NameStandsOnRow22InWhiteAndTheWaitingLineIsGone) {
    const PictureRun run = showWithEnter(*this, sized(101, 100));
    ASSERT_TRUE(run.shown);
    EXPECT_EQ(run.screen.rowText(22), std::string(15, ' ') + "HIPPI.BMP" + std::string(16, ' '));
    for (int col = 16; col <= 24; ++col) EXPECT_EQ(run.screen.cell(22, col).fg, 15) << col;
    EXPECT_EQ(run.screen.rowText(1), std::string(40, ' '));
}

struct OwnNameCase {
    std::string name;
    std::string path;  // --picture, under the test's folder
    std::string shown;  // row 22 without its blanks
};

struct OwnPictureName : PictureTest, ::testing::WithParamInterface<OwnNameCase> {};

TEST_P(OwnPictureName, StandsOnRow22AsHippiBmpDoes) {
    const OwnNameCase& c = GetParam();
    // The path may name a folder that does not exist yet, and the file cannot be written before it
    // does.
    fs::create_directories((dir / c.path).parent_path());
    writePicture(sized(101, 100).build(), c.path);
    HeadlessHost host;
    host.type("\n");
    PictureRequest request{c.path, std::nullopt};
    const PictureRun run = runPicture(host, true, &request);
    ASSERT_TRUE(run.shown);
    EXPECT_FALSE(request.problem);
    const std::string row = run.screen.rowText(22);
    const std::size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(row.substr(first, last - first + 1), c.shown);
    // Centred as HIPPI.BMP is: the halves differ by at most one column.
    const int left = static_cast<int>(first), right = 39 - static_cast<int>(last);
    // An odd number of free columns cannot be split evenly: HIPPI.BMP leaves 31, which gives 15 on
    // the left and 16 on the right.
    EXPECT_LE(std::abs(left - right), 1) << row;
}

// Letters a to z become capitals, but ä keeps its small form, 0x84. A character outside the code
// page gives one question mark however many bytes it has, and so does a stray byte. A name too
// long for the row keeps its first 40 characters and loses its ending.
const OwnNameCase kOwnNames[] = {
    {"in_a_folder", "kuvat/oma kuva.bmp", "OMA KUVA.BMP"},
    {"letters_of_code_page_437", "p\xc3\xa4iv\xc3\xa4.bmp", "P\x84IV\x84.BMP"},
    {"outside_code_page_437", "\xe2\x82\xac\xff.bmp", "??.BMP"},
    {"longer_than_the_row", std::string(50, 'k') + ".bmp", std::string(40, 'K')},
};
INSTANTIATE_TEST_SUITE_P(Picture, OwnPictureName, ::testing::ValuesIn(kOwnNames), CaseName{});

TEST_F(PictureDisplay, WaitingLineGetsNineDotsWhileThePaletteLoads) {
    writePicture(sized(8, 4).build());
    HeadlessHost host;
    std::string rowOne;
    runHeadless(host, [&](Console& console) {
        BinaryFile file;
        // A failure here leaves the lambda only; rowOne then stays empty and the comparison at the
        // end fails as well.
        ASSERT_EQ(file.open(kPictureName), BinaryFile::OpenResult::Ok);
        console.setMode(ScreenMode::Vga256);
        loadPicturePalette(console, originalCatalogue(), file, computePictureLayout(PictureHeader{}, readPictureFormat(file)));
        // Read inside the callback, while the console is still there.
        rowOne = cp437ToUtf8(console.screen().rowText(1));
    });
    // The text's 26 characters, nine dots and five blanks fill the 40 columns.
    EXPECT_EQ(rowOne, "Odottele, vaihdan paletin." + std::string(9, '.') + std::string(5, ' '));
}

struct HoldCase {
    std::string name;
    std::function<void(HeadlessHost&)> script;  // after the Enter of the report
    // How long the picture stayed up, in timer ticks of about 18.2 a second.
    std::int64_t ticks;
    std::size_t queued;
};

struct PictureHold : PictureTest, ::testing::WithParamInterface<HoldCase> {};

TEST_P(PictureHold, LastsTenSecondsOrUntilAKey) {
    const HoldCase& c = GetParam();
    writePicture(sized(8, 4).build());
    HeadlessHost host;
    // This Enter is used up by the report, so it neither ends the hold nor counts as queued.
    host.type("\n");
    c.script(host);
    const PictureRun run = runPicture(host);
    ASSERT_TRUE(run.shown);
    EXPECT_EQ(run.holdTicks, c.ticks);
    EXPECT_EQ(run.queuedKeys, c.queued);
}

// Ten seconds are 182 ticks. A key at tick 40 ends the hold there: a character or Enter stays
// queued for the next reader, while a modifier leaves nothing behind.
const HoldCase kHolds[] = {
    {"NoKey", [](HeadlessHost&) {}, 182, 0},
    {"CharacterStaysQueuedForTheMenu", [](HeadlessHost& h) { h.type("x", 40); }, 40, 1},
    {"EnterStaysQueued", [](HeadlessHost& h) { h.press(KeyEvent::Kind::Enter, 40); }, 40, 1},
    {"ModifierEndsItUnqueued", [](HeadlessHost& h) { h.press(KeyEvent::Kind::Modifier, 40); }, 40, 0},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureHold, ::testing::ValuesIn(kHolds),
                         CaseName{});

}  // namespace
}  // namespace kukka::testing
