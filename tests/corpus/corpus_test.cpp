// Bitmaps written by ImageMagick, at each depth, header size, row order, coding and
// width worth having, go through the picture check and display: each must give the
// depth message or show, pixel for pixel, what ImageMagick itself decodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#ifdef KUKKA_WITH_PROGRAM
#include "frontends/install_layout.hpp"
#endif
#include "frontends/pixels/png_writer.hpp"
#include "program/picture/picture_check.hpp"
#include "program/picture/picture_display.hpp"
#include "tests/corpus/imagemagick.hpp"

namespace kukka::corpus {
namespace {

namespace fs = std::filesystem;

const std::string kPictureName = "HIPPI.BMP";
const std::string kNot256Colours = "Kuva on pakattu. (=ei 256-värinen)";

// What ImageMagick must have written, so that a case cannot quietly test something else.
struct FileShape {
    int bitsPerPixel;
    std::uint32_t infoHeaderSize;
    std::uint32_t compression;  // 0 none, 1 run-length 8 bits, 3 bit fields
};

struct CorpusCase {
    std::string name;
    std::string convert;  // convert's arguments, up to the output file's name
    FileShape shape;
    bool topDown = false;
};

void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.name << ": convert " << c.convert << kPictureName; }

std::uint32_t field32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// ImageMagick writes bottom-up rows only: the case stores the picture flipped, and
// negating the height here makes the same rows read top row first.
void makeTopDown(const std::string& file) {
    std::vector<std::uint8_t> bytes = readFileBytes(file);
    const auto height = static_cast<std::int32_t>(field32(bytes, 22));
    const auto negated = static_cast<std::uint32_t>(-height);
    for (std::size_t i = 0; i < 4; ++i) bytes[22 + i] = static_cast<std::uint8_t>(negated >> (8 * i));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ShowRun {
    RunOutcome outcome;
    bool checked = false;  // checkPictureFile returned
    bool shown = false;    // showPicture returned
    std::int64_t readsBeforeStart = 0;
    std::int64_t pokesOutsideFrame = 0;
    std::string startup;   // the start-up screen's output, UTF-8
    Display screen;
};

// The program's first two steps, with Enter for the report; the hold ends by itself.
ShowRun checkAndShow() {
    HeadlessHost host;
    host.type("\n");
    ShowRun run;
    run.outcome = runHeadless(host, [&](Console& console) {
        OpenPicture picture = checkPictureFile(console, originalCatalogue());
        run.checked = true;
        showPicture(console, originalCatalogue(), picture.header, picture.file, picture.name);
        run.shown = true;
        run.readsBeforeStart = picture.file.readsBeforeStart();
        run.pokesOutsideFrame = console.pokesOutsideFrame();
    });
    run.startup = host.startupOutputUtf8();
    run.screen = *host.lastScreen();
    return run;
}

// A number as the report prints it: a blank before one that is not negative, one after.
std::string reported(std::int64_t value) { return (value >= 0 ? " " : "") + std::to_string(value) + " "; }

std::string expectedReport(std::size_t fileSize, int width, int height) {
    return " Tiedoston koko:" + reported(static_cast<std::int64_t>(fileSize)) + "tavua\n" +
           " Leveys:        " + reported(width) + "pikseliä\n" +
           " Korkeus:       " + reported(height) + "pikseliä\n" +
           "\n"
           " Paina Enter, niin kuva tulee ruutuusi!\n";
}

// Where a side shorter than the screen's starts: half the difference, halves to even.
int margin(int screenSide, int pictureSide) {
    if (pictureSide >= screenSide) return 0;
    const int difference = screenSide - pictureSide;
    const int half = difference / 2;
    if (difference % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

// The cleared 320x200 screen with the file name on row 22 (column 16 for nine
// letters): what the picture is drawn over.
std::vector<std::uint8_t> nameOnlyFrame() {
    HeadlessHost host;
    Console console(host);
    console.setMode(ScreenMode::Vga256);
    console.locate(22, 16);
    console.printLine(utf8ToCp437(kPictureName));
    return console.screen().pixels;
}

std::string describe(const Rgb6& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Inside the picture's place every pixel shows ImageMagick's colour at 6 bits;
// outside it the screen is the name-only one. On a difference both pictures are saved.
::testing::AssertionResult showsDecoding(const Display& screen, const RgbImage& picture, const fs::path& dir) {
    if (screen.mode != ScreenMode::Vga256) return ::testing::AssertionFailure() << "the screen is not in the 320x200 mode";
    const int left = margin(320, picture.width);
    const int top = margin(200, picture.height);
    const std::vector<std::uint8_t> background = nameOnlyFrame();
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t index = screen.pixel(x, y);
            const int px = x - left;
            const int py = y - top;
            if (px >= 0 && px < picture.width && py >= 0 && py < picture.height) {
                const auto want = picture.at(px, py);
                const Rgb6 expected{static_cast<std::uint8_t>(want[0] >> 2), static_cast<std::uint8_t>(want[1] >> 2),
                                    static_cast<std::uint8_t>(want[2] >> 2)};
                const Rgb6& shown = screen.palette[index];
                if (shown == expected) continue;
                if (differing++ == 0)
                    first << "first at screen (" << x << ", " << y << "), picture (" << px << ", " << py << "): index "
                          << int(index) << " shows " << describe(shown) << ", ImageMagick has (" << int(want[0]) << ", "
                          << int(want[1]) << ", " << int(want[2]) << "), " << describe(expected) << " in 6 bits";
            } else {
                const std::uint8_t wanted = background[static_cast<std::size_t>(y * 320 + x)];
                if (index == wanted) continue;
                if (differing++ == 0)
                    first << "first at screen (" << x << ", " << y << "), outside the picture: index " << int(index)
                          << " where the cleared screen has " << int(wanted);
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const fs::path shownPng = dir / "shown.png";
    const fs::path decodedPng = dir / "imagemagick.png";
    pixels::savePng(screen, shownPng.string());
    runConvert("'" + kPictureName + "' '" + decodedPng.string() + "'", "png.log");
    return ::testing::AssertionFailure() << differing << " pixels differ (picture " << picture.width << "x"
                                         << picture.height << " at " << left << ", " << top << "); " << first.str()
                                         << "\n  shown:       " << shownPng.string()
                                         << "\n  ImageMagick: " << decodedPng.string();
}

// Each case writes and reads its file in a fresh folder, kept when the case fails.
class PictureCorpus : public ::testing::TestWithParam<CorpusCase> {
protected:
    void SetUp() override {
        const std::string convert = convertProgram();
        if (convert.empty() || !fs::exists(convert))
            GTEST_SKIP() << "ImageMagick's convert is not installed; the picture corpus needs it to write its bitmaps";
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("kukka-corpus-" + GetParam().name + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        if (dir_.empty()) return;
        fs::current_path(previous_);
        if (HasFailure())
            std::cout << "files of the failed case kept in " << dir_.string() << "\n";
        else
            fs::remove_all(dir_);
    }

    fs::path previous_;
    fs::path dir_;
};

TEST_P(PictureCorpus, GivesTheDepthMessageOrShowsWhatImageMagickDecodes) {
    const CorpusCase& c = GetParam();
    ASSERT_TRUE(runConvert(c.convert + kPictureName, "convert.log")) << readFileText("convert.log");
    if (c.topDown) makeTopDown(kPictureName);
    const std::vector<std::uint8_t> bytes = readFileBytes(kPictureName);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[28] | bytes[29] << 8, c.shape.bitsPerPixel);
    EXPECT_EQ(field32(bytes, 14), c.shape.infoHeaderSize);
    EXPECT_EQ(field32(bytes, 30), c.shape.compression);
    EXPECT_EQ(static_cast<std::int32_t>(field32(bytes, 22)) < 0, c.topDown);
    ASSERT_FALSE(HasFailure()) << "ImageMagick wrote another kind of file than this case is about";

    const ShowRun run = checkAndShow();
    EXPECT_EQ(run.outcome.how, RunOutcome::How::Ended);
    EXPECT_EQ(run.outcome.exitCode, 0);
    if (c.shape.bitsPerPixel != 8) {
        EXPECT_FALSE(run.checked);
        EXPECT_EQ(run.startup, kNot256Colours + "\n");
        EXPECT_EQ(run.screen.mode, ScreenMode::StartupText);
        return;
    }

    std::string why;
    const auto decoded = decodeWithImageMagick(kPictureName, why);
    ASSERT_TRUE(decoded) << why;
    ASSERT_TRUE(run.shown) << run.startup;
    EXPECT_EQ(run.startup, expectedReport(bytes.size(), decoded->width, c.topDown ? -decoded->height : decoded->height));
    EXPECT_EQ(run.readsBeforeStart, 0);
    EXPECT_EQ(run.pokesOutsideFrame, 0);
    EXPECT_TRUE(showsDecoding(run.screen, *decoded, dir_));
}

// A picture quantised to `colours`, mapped onto a table of those colours and enough
// greys to make 256, so that ImageMagick keeps 8 bits per pixel for it.
std::string fewColoursIn8Bits(const std::string& source, int colours) {
    return source + " +dither -colors " + std::to_string(colours) + " -write mpr:few +delete" +
           " '(' mpr:few -unique-colors '(' -size " + std::to_string(256 - colours) +
           "x1 gradient: ')' +append -write mpr:table +delete ')'" +
           " mpr:few +dither -remap mpr:table -compress None BMP3:";
}

const CorpusCase kCases[] = {
    // Other depths. ImageMagick picks 1 bit for 2 colours and 4 bits for 16,
    // whatever -type palette and -depth 8 ask for.
    {"Depth1", "rose: -monochrome BMP3:", {1, 40, 0}},
    {"Depth1ForTwoColoursAskedIn8Bits", "rose: +dither -colors 2 -type palette -depth 8 -compress None BMP3:", {1, 40, 0}},
    {"Depth4", "granite: -compress None BMP3:", {4, 40, 0}},
    {"Depth4ForSixteenColoursAskedIn8Bits", "rose: +dither -colors 16 -type palette -depth 8 -compress None BMP3:", {4, 40, 0}},
    {"Depth24", "rose: -type truecolor BMP3:", {24, 40, 0}},
    {"Depth24Header124", "rose: BMP:", {24, 124, 0}},
    {"Depth32", "rose: -alpha set BMP:", {32, 124, 3}},

    // 8 bits, uncompressed, by information header; netscape: has 216 colours.
    {"Header40", "netscape: -compress None BMP3:", {8, 40, 0}},
    {"Header108", "netscape: -intent Undefined -compress None BMP:", {8, 108, 0}},
    {"Header124", "netscape: -compress None BMP:", {8, 124, 0}},

    // 8 bits by number of colours.
    {"TwoColoursIn8Bits", fewColoursIn8Bits("rose:", 2), {8, 40, 0}},
    {"SixteenColoursIn8Bits", fewColoursIn8Bits("rose:", 16), {8, 40, 0}},
    {"FullColourTable", "-seed 5 -size 200x150 plasma: -colors 256 -compress None BMP3:", {8, 40, 0}},

    // Run-length coded; asked for it, ImageMagick codes even 2 colours in 8 bits.
    {"RunLength", "rose: -colors 256 -compress RLE BMP3:", {8, 40, 1}},
    {"RunLengthTwoColours", "rose: +dither -colors 2 -compress RLE BMP3:", {8, 40, 1}},
    {"RunLengthClippedHeader124", "logo: -compress RLE BMP:", {8, 124, 1}},

    // Top row first.
    {"TopDown", "rose: -flip -type palette -compress None BMP3:", {8, 40, 0}, true},
    {"TopDownClipped", "logo: -flip -compress None BMP3:", {8, 40, 0}, true},

    // Widths around the screen's: centred with halves to even, or clipped to the top left.
    {"Width1", "rose: -crop 1x45+35+0 +repage -type palette -compress None BMP3:", {8, 40, 0}},
    {"Width3", "rose: -crop 3x43+30+0 +repage -type palette -compress None BMP3:", {8, 40, 0}},
    {"Width319", "wizard: -resize 319x199! -type palette -compress None BMP3:", {8, 40, 0}},
    {"Width321", "-seed 11 -size 321x201 plasma: -type palette -compress None BMP3:", {8, 40, 0}},
    {"Width641", "logo: -resize 641x481! -type palette -compress None BMP3:", {8, 40, 0}},
};

std::string caseName(const ::testing::TestParamInfo<CorpusCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(ImageMagick, PictureCorpus, ::testing::ValuesIn(kCases), caseName);

#ifdef KUKKA_WITH_PROGRAM
// Files of other kinds, as a user brings them: the command the refusal line offers makes each one a
// picture the program shows, as ImageMagick decodes what it wrote.
const CorpusCase kSources[] = {
    {"Photo", "-seed 7 -size 640x480 plasma: -quality 85 source.jpg", {}},
    {"ThreeColours", "-size 64x48 xc:red -fill blue -draw 'rectangle 10,10 30,30' -fill white"
                     " -draw 'point 1,1' source.png", {}},
    {"TwoColoursTransparent", "-size 40x40 xc:none -fill red -draw 'circle 20,20 20,5' source.png", {}},
    {"HalfTransparent", "logo: -alpha set -channel A -evaluate set 50% +channel source.png", {}},
    {"Grey16Bits", "-size 50x300 gradient: -colorspace Gray -depth 16 source.png", {}},
    {"OnePixel", "-size 1x1 xc:white source.gif", {}},
    {"Bitmap24Bits", "rose: -type truecolor BMP3:source.bmp", {}},
};

class ConversionOffered : public PictureCorpus {};

TEST_P(ConversionOffered, MakesAPictureThatShows) {
    const CorpusCase& c = GetParam();
    ASSERT_TRUE(runConvert(c.convert, "source.log")) << readFileText("source.log");
    const std::string source = c.convert.substr(c.convert.rfind(' ') + 1);
    const std::string file = source.substr(source.find(':') + 1);
    const std::string command = conversionCommand(file);
    const std::string program = "convert ";
    ASSERT_EQ(command.rfind(program, 0), 0u) << command;
    ASSERT_TRUE(runConvert(command.substr(program.size()), "convert.log")) << command << "\n" << readFileText("convert.log");
    const ShowRun run = checkAndShow();
    ASSERT_TRUE(run.shown) << command << "\n" << run.startup;
    std::string why;
    const auto decoded = decodeWithImageMagick(kPictureName, why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_LE(decoded->width, 320);
    EXPECT_LE(decoded->height, 200);
    EXPECT_TRUE(showsDecoding(run.screen, *decoded, dir_));
}

INSTANTIATE_TEST_SUITE_P(ImageMagick, ConversionOffered, ::testing::ValuesIn(kSources), caseName);
#endif

}  // namespace
}  // namespace kukka::corpus
