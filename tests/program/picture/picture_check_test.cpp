// The picture file check: the three failure messages and the size report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/bmp_file.hpp"
#include "tests/program/picture/picture_fixture.hpp"

namespace kukka::testing {
namespace {
using kukka::testing::PrintTo;

// Puts a file of a chosen kind in the test's folder, runs the picture program on it and compares
// everything it printed. The failure table pairs each file with one message, the problem reported
// back and what must still be in the folder afterwards. The report table builds bitmaps with 8 in
// the low byte of the depth and checks the header fields and the five printed lines. The last
// tests cover the wait after the report, which Enter ends. The run fills a PictureRun, and the
// assertions read from that.
const std::string kNotFound = "Kuvatiedostoa ei löydy.";
const std::string kNotBitmap = "Tiedostoa on sorkittu, tai se ei ole BMP.";
const std::string kNot256 = "Kuva on pakattu. (=ei 256-värinen)";

// Goes by the string's length, so zero bytes inside it are kept.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Changes the depth and nothing else, so a refusal can come from that field alone.
std::vector<std::uint8_t> withDepth(std::uint16_t bits) {
    BmpFile bmp;
    bmp.bitsPerPixel = bits;
    return bmp.build();
}

// Tells a link apart from the file it points to, and a directory or fifo from a regular file.
enum class Left { Nothing, RegularFile, Directory, Fifo, Symlink };

struct FailureCase {
    std::string name;
    // Gets the running test, so it can write into that test's folder, and may skip the test when
    // the system cannot provide the file.
    std::function<void(PictureTest&)> setUp;
    std::string message;
    Left left;  // what HIPPI.BMP is afterwards
    PictureProblem problem;  // for the line after the end
};

struct PictureFailures : PictureTest, ::testing::WithParamInterface<FailureCase> {};

TEST_P(PictureFailures, PrintsItsOneLineAndEndsWithoutWaiting) {
    const FailureCase& c = GetParam();
    c.setUp(*this);
    // GTEST_SKIP inside setUp returns from that lambda only, so the test has to stop here itself.
    if (IsSkipped()) return;

    HeadlessHost host;  // nothing scripted: any wait would end the run as exhausted
    PictureRequest request;
    const PictureRun run = runPicture(host, true, &request);
    // The run reports the problem through the request. It is needed beside the message, because
    // kNotFound is printed for missing, unreadable and empty files alike.
    EXPECT_EQ(request.problem, c.problem);

    EXPECT_EQ(run.outcome.how, RunOutcome::How::Ended);
    // A picture that cannot be shown still ends the program with exit code 0.
    EXPECT_EQ(run.outcome.exitCode, 0);
    EXPECT_FALSE(run.header.has_value());
    // Compares the whole output, so an extra line or a missing line end fails too.
    EXPECT_EQ(run.startupText, c.message + "\n");

    // symlink_status looks at the link itself. Plain status would follow it and describe the
    // target.
    const fs::file_status status = fs::symlink_status(dir / kPictureName);
    switch (c.left) {
    case Left::Nothing: EXPECT_FALSE(fs::exists(status)); break;
    case Left::RegularFile: EXPECT_TRUE(fs::is_regular_file(status)); break;
    case Left::Directory: EXPECT_TRUE(fs::is_directory(status)); break;
    case Left::Fifo: EXPECT_TRUE(fs::is_fifo(status)); break;
    case Left::Symlink: EXPECT_TRUE(fs::is_symlink(status)); break;
    }
}

// Fixes the argument's type, so that `{}` in the table means an empty file.
void writeBytes(PictureTest& t, const std::vector<std::uint8_t>& bytes) { t.writePicture(bytes); }

// The cases follow the order of the checks. What gives no bytes is not found, a first pair of
// bytes other than "BM" is no bitmap, and a depth other than 8 is not 256 colours. A file of just
// "BM" passes the second check and fails the third.
const FailureCase kFailures[] = {
    {"Missing", [](PictureTest&) {}, kNotFound, Left::Nothing, PictureProblem::Missing},
    // An empty file may be a copy still on its way in: it stays, whatever it is.
    {"EmptyFileIsKept", [](PictureTest& t) { writeBytes(t, {}); }, kNotFound, Left::RegularFile, PictureProblem::Refused},
    {"LinkThatReadsEmptyIsKept",
     [](PictureTest& t) { fs::create_symlink("/proc/self/status", t.dir / kPictureName); }, kNotFound,
     Left::Symlink, PictureProblem::Refused},
    {"Directory", [](PictureTest& t) { fs::create_directory(t.dir / kPictureName); }, kNotFound, Left::Directory, PictureProblem::Unreadable},
    {"Fifo",
     [](PictureTest& t) {
         // The quotes keep a folder name with blanks in it as one argument for the shell.
         const std::string command = "mkfifo '" + (t.dir / kPictureName).string() + "'";
         if (std::system(command.c_str()) != 0) GTEST_SKIP() << "mkfifo is not available";
     },
     kNotFound, Left::Fifo, PictureProblem::Unreadable},
    {"Unreadable",
     [](PictureTest& t) {
         // The file must be written before its permissions are taken away. A user such as root can
         // open it even then, and the case would prove nothing, so it is skipped.
         writeBytes(t, BmpFile{}.build());
         fs::permissions(t.dir / kPictureName, fs::perms::none);
         if (std::ifstream(t.dir / kPictureName).is_open()) GTEST_SKIP() << "this user reads every file";
     },
     kNotFound, Left::RegularFile, PictureProblem::Unreadable},
    {"LowerCaseSignature", [](PictureTest& t) { writeBytes(t, bytesOf("bm" + std::string(60, '\0'))); }, kNotBitmap,
     Left::RegularFile, PictureProblem::Refused},
    {"SwappedSignature", [](PictureTest& t) { writeBytes(t, bytesOf("MB" + std::string(60, '\0'))); }, kNotBitmap,
     Left::RegularFile, PictureProblem::Refused},
    {"OneByte", [](PictureTest& t) { writeBytes(t, bytesOf("B")); }, kNotBitmap, Left::RegularFile, PictureProblem::Refused},
    {"SignatureOnlyHasDepthZero", [](PictureTest& t) { writeBytes(t, bytesOf("BM")); }, kNot256, Left::RegularFile, PictureProblem::Refused},
    {"Depth1", [](PictureTest& t) { writeBytes(t, withDepth(1)); }, kNot256, Left::RegularFile, PictureProblem::Refused},
    {"Depth4", [](PictureTest& t) { writeBytes(t, withDepth(4)); }, kNot256, Left::RegularFile, PictureProblem::Refused},
    {"Depth16", [](PictureTest& t) { writeBytes(t, withDepth(16)); }, kNot256, Left::RegularFile, PictureProblem::Refused},
    {"Depth24", [](PictureTest& t) { writeBytes(t, withDepth(24)); }, kNot256, Left::RegularFile, PictureProblem::Refused},
    {"Depth32", [](PictureTest& t) { writeBytes(t, withDepth(32)); }, kNot256, Left::RegularFile, PictureProblem::Refused},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureFailures, ::testing::ValuesIn(kFailures),
                         CaseName{});

struct ReportCase {
    std::string name;
    BmpFile bmp;
    // The expected values in the order file size, data offset, width, height, depth. The offset
    // 1078 is 14 + 40 bytes of headers and 256 * 4 bytes of palette.
    PictureHeader header;
    std::string sizeLine, widthLine, heightLine;
};

struct PictureReport : PictureTest, ::testing::WithParamInterface<ReportCase> {};

TEST_P(PictureReport, ShowsSizeWidthAndHeightInOneColumnThenWaitsForEnter) {
    const ReportCase& c = GetParam();
    writePicture(c.bmp.build());
    HeadlessHost host;
    host.type("\n");
    const PictureRun run = runPicture(host, false);

    ASSERT_TRUE(run.header.has_value()) << run.startupText;
    EXPECT_EQ(run.header->fileSize, c.header.fileSize);
    EXPECT_EQ(run.header->dataOffset, c.header.dataOffset);
    EXPECT_EQ(run.header->width, c.header.width);
    EXPECT_EQ(run.header->height, c.header.height);
    // Holds for a stored depth of 0x0108 as well, as its low byte is 8.
    EXPECT_EQ(run.header->depth, 8);
    const std::vector<std::string> expected = {c.sizeLine, c.widthLine, c.heightLine, "",
                                               " Paina Enter, niin kuva tulee ruutuusi!"};
    EXPECT_EQ(lines(run.startupText), expected);
    // The run ends after the report here, with the file still open; the picture has not been drawn
    // yet.
    EXPECT_TRUE(run.fileOpenAfter);
}

// The height may be negative, which in a BMP means that the rows are stored from the top down.
BmpFile sized(int width, int height) {
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp;
}

BmpFile depthHighByteSet() {
    BmpFile bmp = sized(16, 4);
    bmp.bitsPerPixel = 0x0108;  // bytes 8 and 1
    return bmp;
}

// Width 40000 does not fit a signed 16-bit number and is read as 40000 - 65536 = -25536.
BmpFile wideTopDownWithoutRows() {
    BmpFile bmp = sized(40000, -200);  // 40000 is stored as the bytes 64 and 156
    // An empty vector leaves out the pixel rows, so the file ends after its palette at 1078 bytes.
    bmp.data = std::vector<std::uint8_t>{};
    return bmp;
}

// Sizes follow from rows padded to a multiple of four bytes: 101 becomes 104, and 1078 + 104 * 100
// = 11478. A minus sign takes column 17, so the digits stay in line with those of positive
// numbers.
const ReportCase kReports[] = {
    // The number starts in column 18 after the 16-column label; the unit follows after one blank.
    {"Full320x200", sized(320, 200), {65078, 1078, 320, 200, 8}, " Tiedoston koko: 65078 tavua",
     " Leveys:         320 pikseliä", " Korkeus:        200 pikseliä"},
    {"Padded101x100", sized(101, 100), {11478, 1078, 101, 100, 8}, " Tiedoston koko: 11478 tavua",
     " Leveys:         101 pikseliä", " Korkeus:        100 pikseliä"},
    {"NegativeFields", wideTopDownWithoutRows(), {1078, 1078, -25536, -200, 8}, " Tiedoston koko: 1078 tavua",
     " Leveys:        -25536 pikseliä", " Korkeus:       -200 pikseliä"},
    {"OnlyLowByteOfDepthCounts", depthHighByteSet(), {1142, 1078, 16, 4, 8}, " Tiedoston koko: 1142 tavua",
     " Leveys:         16 pikseliä", " Korkeus:        4 pikseliä"},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureReport, ::testing::ValuesIn(kReports),
                         CaseName{});

using PictureReportWait = PictureTest;

// With no Enter in the script, the run can only stop by running out of keys in the wait.
TEST_F(PictureReportWait, OtherKeysDoNotEndTheWait) {
    writePicture(sized(8, 4).build());
    HeadlessHost host;
    host.type("ab");
    const PictureRun run = runPicture(host, false);
    EXPECT_EQ(run.outcome.how, RunOutcome::How::ScriptExhausted);
    EXPECT_EQ(lines(run.startupText).size(), 5u) << "nothing is printed while waiting";
}

TEST_F(PictureReportWait, EnterAndTheKeysBeforeItAreConsumed) {
    writePicture(sized(8, 4).build());
    HeadlessHost host;
    host.type("ab\n");
    const PictureRun run = runPicture(host, false);
    ASSERT_TRUE(run.header.has_value());
    // None of the three keys is left over for whatever asks for input next, and the script was
    // read to its end.
    EXPECT_EQ(run.queuedKeys, 0u);
    EXPECT_EQ(host.scriptLeft(), 0u);
}

}  // namespace
}  // namespace kukka::testing
