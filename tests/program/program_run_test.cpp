// The whole program from start-up: picture report, picture, seed, menu, quiz and farewell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "program/program.hpp"
#include "program_fixture.hpp"
#include "tests/support/bmp_file.hpp"

namespace kukka::testing {
namespace {

namespace fs = std::filesystem;

// A small bottom-up 8-bit bitmap in the writer's own pattern.
std::vector<std::uint8_t> smallBitmap(int width, int height) { return BmpFile{.width = width, .height = height}.build(); }

// Runs each test in a fresh folder of its own, as the program runs in the folder of its picture.
struct ProgramRunTest : ProgramTest {
    fs::path previous;
    fs::path folder;

    void SetUp() override {
        previous = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs at the same moment out of each other's folders.
        folder = fs::temp_directory_path() /
                 (std::string("kukka_program_") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    void writePicture(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out("HIPPI.BMP", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    RunOutcome runProgram() { return runHeadless(host, [](Console& console) { runKukkaviisari(console, originalCatalogue()); }); }
    // The start-up screen's output in UTF-8, its line breaks kept as '\n'.
    std::string startupText() const { return host.startupOutputUtf8(); }
};

TEST_F(ProgramRunTest, StartsWithTheReportThenPictureThenMenu) {
    writePicture(smallBitmap(4, 2));
    host.enter();            // the report's Enter
    host.type("4\n", 190);   // typed after the picture's ten seconds; the farewell then runs its five
    EXPECT_EQ(runProgram().how, RunOutcome::How::Ended);

    const std::string text = startupText();
    EXPECT_NE(text.find(" Tiedoston koko: 1086 tavua\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Leveys:         4 pikseliä\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Korkeus:        2 pikseliä\n"), std::string::npos) << text;
    EXPECT_EQ(host.ticks(), 190 + 91);
    // The hold ran out at tick 182: the menu was waiting before the key came.
    EXPECT_EQ(row(frames()[framesWhere(showsMenu).front()], 23), "Näpäytä numeroa?");

    // The picture comes before the menu, and the menu brings the default colours back.
    const auto pictures = framesWhere([](const Display& s) { return s.mode == ScreenMode::Vga256; });
    const auto menus = framesWhere(showsMenu);
    ASSERT_FALSE(pictures.empty());
    ASSERT_FALSE(menus.empty());
    EXPECT_LT(pictures.back(), menus.front());
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(frames()[menus.front()].palette[k], kStandardColours[k]) << k;
    EXPECT_TRUE(rowsBlank(frames()[menus.front()], 24, 27)) << screenText(frames()[menus.front()]);
}

TEST_F(ProgramRunTest, KeyThatEndsThePictureReachesTheMenuPrompt) {
    writePicture(smallBitmap(4, 2));
    host.enter();
    host.type("1");  // ends the hold at once
    host.type("\n");
    runProgram();
    EXPECT_EQ(host.ticks(), 0);
    const auto menus = framesWhere(showsMenu);
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(row(frames()[menus.front()], 23), "Näpäytä numeroa? 1");
    EXPECT_TRUE(showsQuestion(frames().back(), 1)) << screenText(frames().back());
}

TEST_F(ProgramRunTest, MissingPictureEndsWithItsMessageAndCreatesNothing) {
    host.type("4\n");
    EXPECT_EQ(runProgram().how, RunOutcome::How::Ended);
    EXPECT_EQ(startupText(), "Kuvatiedostoa ei löydy.\n");
    EXPECT_TRUE(framesWhere(showsMenu).empty());
    EXPECT_FALSE(fs::exists("HIPPI.BMP"));
}

// The quotation depends on the time of day at start, through the one seeding.
TEST_F(ProgramRunTest, TimeOfDaySeedsTheFarewell) {
    writePicture(smallBitmap(4, 2));
    auto quotationAt = [](double secondsSinceMidnight) {
        ProgramRun run;
        run.host.setTimeOfDay(secondsSinceMidnight);
        run.host.enter();
        run.host.type("x");  // ends the hold
        run.host.type("\n4\n");
        runHeadless(run.host, [](Console& console) { runKukkaviisari(console, originalCatalogue()); });
        const auto farewells = run.framesWhere([](const Display& s) { return s.mode == ScreenMode::Vga16; });
        return farewells.empty() ? std::string() : row(run.frames()[farewells.back()], 1);
    };
    std::set<std::string> seen;
    for (int k = 0; k < 3000 && seen.size() < 14; ++k) seen.insert(quotationAt(k * 28.8 + 0.37));
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(quotationAt(45296.5), quotationAt(45296.5));
}

TEST_F(ProgramRunTest, SamplePictureThroughAQuizToTheFarewell) {
    fs::copy_file(KUKKA_SAMPLE_PICTURE, "HIPPI.BMP");
    host.enter();
    host.modifier();  // ends the hold, queues nothing
    host.type("1\n");
    typeQuiz(host, {1, 1, 1, 2, 1, 2, 2, 3, 2, 1, 2});
    host.modifier();
    host.type("4\n");
    EXPECT_EQ(runProgram().how, RunOutcome::How::Ended);
    const std::string text = startupText();
    EXPECT_NE(text.find(" Tiedoston koko: 65078 tavua\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Leveys:         320 pikseliä\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Korkeus:        200 pikseliä\n"), std::string::npos) << text;
    const auto results = framesWhere(showsResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(row(frames()[results.front()], 5), "    " + repeat("█", 60));
    EXPECT_EQ(row(frames()[results.front()], 15), "Ulrik Vahvanen on esikuvasi. Ajattele tulevaisuuttasi!");
    EXPECT_EQ(host.lastScreen()->mode, ScreenMode::StartupText);

    // Every screen names itself, in the order it was shown, each once however often it was presented.
    std::vector<ScreenId> shown;
    for (const Display& frame : frames())
        if (shown.empty() || !(shown.back() == frame.screenId)) shown.push_back(frame.screenId);
    std::vector<ScreenId> expected = {{ScreenKind::Report}, {ScreenKind::Picture}, {ScreenKind::Menu}};
    for (int q = 1; q <= kQuestionCount; ++q) expected.push_back({ScreenKind::Question, q});
    expected.push_back({ScreenKind::Result, 11});
    expected.push_back({ScreenKind::Menu});
    ASSERT_EQ(shown.size(), expected.size() + 1);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(shown[k], expected[k]) << k;
    EXPECT_EQ(shown.back().kind, ScreenKind::Farewell);
    EXPECT_GE(shown.back().number, 1);
    EXPECT_LE(shown.back().number, 14);
}

}  // namespace
}  // namespace kukka::testing
