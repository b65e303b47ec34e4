// The committed sample picture: what its generator makes, and how the program shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/program/picture/picture_fixture.hpp"

namespace kukka::testing {
namespace {

// A file that can't be opened gives an empty vector, not an error, so callers check the size
// first.
std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using SamplePicture = PictureTest;

TEST_F(SamplePicture, IsWhatTheGeneratorMakes) {
    const fs::path made = dir / "made.bmp";
    // The quotes keep a path with spaces as one shell word.
    const std::string command = std::string("'") + KUKKA_SAMPLE_GENERATOR + "' '" + made.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::uint8_t> committed = readAll(KUKKA_SAMPLE_PICTURE);
    // 54 header bytes, 256 * 4 of colour table and 320 * 200 pixels make 65078. Without this check
    // two unreadable files would compare equal.
    ASSERT_EQ(committed.size(), 65078u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both files.
    EXPECT_TRUE(readAll(made) == committed) << "assets/HIPPI.BMP is not what tools/make_sample_picture makes; "
                                               "rebuild it with the sample_picture target";
}

TEST_F(SamplePicture, IsReportedAndShownWhole) {
    const std::vector<std::uint8_t> bytes = readAll(KUKKA_SAMPLE_PICTURE);
    ASSERT_EQ(bytes.size(), 65078u);
    writePicture(bytes);
    HeadlessHost host;
    host.type("\n");
    const PictureRun run = runPicture(host);
    ASSERT_TRUE(run.shown);

    const std::vector<std::string> report = lines(run.startupText);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[0], " Tiedoston koko: 65078 tavua");
    EXPECT_EQ(report[1], " Leveys:         320 pikseliä");
    EXPECT_EQ(report[2], " Korkeus:        200 pikseliä");

    // An ordinary 8-bit file: colour table at 54, rows bottom-up from 1078.
    for (std::size_t i = 0; i < 256; ++i) {
        // Entries are stored blue, green, red, unused; dividing by 4 brings 0..255 down to the
        // palette's 0..63.
        const Rgb6 stored{static_cast<std::uint8_t>(bytes[54 + 4 * i + 2] / 4),
                          static_cast<std::uint8_t>(bytes[54 + 4 * i + 1] / 4),
                          static_cast<std::uint8_t>(bytes[54 + 4 * i] / 4)};
        EXPECT_EQ(run.screen.palette[i], stored) << i;
    }
    // Rows need no padding, as 320 is a multiple of 4. Screen row 0 is stored row 199, starting at
    // 1078 + 63680 = 64758.
    auto pixel = [&](int x, int y) { return bytes[1078 + static_cast<std::size_t>((199 - y) * 320 + x)]; };
    // The picture fills the frame, so none of the file name beneath may show.
    EXPECT_TRUE(framesEqual(*this, run.screen, expectedFrame(0, 0, 320, 200, pixel), "sample"));
}

}  // namespace
}  // namespace kukka::testing
