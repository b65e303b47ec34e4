// Shared helpers for the picture tests: a scratch folder to run in, a run of the
// picture check and display on the headless host, and frame comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/pixels/png_writer.hpp"
#include "program/picture/picture_check.hpp"
#include "program/picture/picture_display.hpp"
#include "tests/support/bmp_file.hpp"

namespace kukka::testing {

namespace fs = std::filesystem;

inline const std::string kPictureName = "HIPPI.BMP";

// Runs the test inside a fresh folder; the folder stays when the test failed,
// so the frames it saved can be looked at.
struct PictureTest : ::testing::Test {
    fs::path previous;
    fs::path dir;

    void SetUp() override {
        previous = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = fs::temp_directory_path() / ("kukka-picture-" + name + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        if (!HasFailure()) fs::remove_all(dir);
    }

    void writePicture(const std::vector<std::uint8_t>& bytes, const std::string& name = kPictureName) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Saves the frame for a person to look at and says where.
    std::string keepFrame(const Display& screen, const std::string& what) const {
        const fs::path path = dir / (what + ".png");
        pixels::savePng(screen, path.string());
        return "frame saved to " + path.string();
    }
};

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return param.param.name;
    }
};

// Prints a case by its name in test reports.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct PictureRun {
    RunOutcome outcome;
    std::optional<PictureHeader> header;  // set once the check returned
    bool shown = false;                   // showPicture returned
    Display screen;                        // the console's screen at the end
    std::int64_t holdTicks = 0;           // clock ticks spent in showPicture
    std::size_t queuedKeys = 0;           // keys left queued after showPicture
    bool fileOpenAfter = true;
    std::int64_t readsBeforeStart = 0;
    std::int64_t pokesOutsideFrame = 0;
    std::string startupText;              // what went to the start-up screen, as UTF-8
};

// The check, then (unless told not to) the display, as the program starts.
inline PictureRun runPicture(HeadlessHost& host, bool show = true, PictureRequest* request = nullptr) {
    PictureRun run;
    run.outcome = runHeadless(host, [&](Console& console) {
        PictureRequest fallback;
        OpenPicture picture = checkPictureFile(console, originalCatalogue(), request ? *request : fallback);
        run.header = picture.header;
        const std::int64_t before = host.ticks();
        if (show) {
            showPicture(console, originalCatalogue(), picture.header, picture.file, picture.name);
            run.shown = true;
        }
        run.holdTicks = host.ticks() - before;
        run.queuedKeys = console.queuedKeys();
        run.fileOpenAfter = picture.file.isOpen();
        run.readsBeforeStart = picture.file.readsBeforeStart();
        run.pokesOutsideFrame = console.pokesOutsideFrame();
        run.screen = console.screen();
    });
    run.startupText = host.startupOutputUtf8();
    return run;
}

// Writes the picture, then checks and shows it with Enter for the report; the hold ends by itself.
inline PictureRun showWithEnter(PictureTest& test, const BmpFile& bmp) {
    test.writePicture(bmp.build());
    HeadlessHost host;
    host.type("\n");
    return runPicture(host);
}

// Lines of the start-up screen output.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// What a cleared 320x200 screen with the file name on row 22 shows: the
// background the picture is drawn over.
inline std::vector<std::uint8_t> nameOnlyFrame() {
    HeadlessHost host;
    Console console(host);
    console.setMode(ScreenMode::Vga256);
    console.locate(22, 16);
    console.printLine(kPictureName);
    return console.screen().pixels;
}

// The name layer with picture pixels pixel(x, y) drawn at (left, top), clipped to
// `columns` x `rows`.
template <typename Pixel>
std::vector<std::uint8_t> expectedFrame(int left, int top, int columns, int rows, Pixel pixel) {
    std::vector<std::uint8_t> frame = nameOnlyFrame();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) frame[static_cast<std::size_t>((top + y) * 320 + left + x)] = pixel(x, y);
    return frame;
}

// Compares the whole frame; on a difference saves it and tells where the first one is.
inline ::testing::AssertionResult framesEqual(const PictureTest& test, const Display& screen,
                                              const std::vector<std::uint8_t>& expected, const std::string& what) {
    if (screen.mode != ScreenMode::Vga256) return ::testing::AssertionFailure() << "not in the 320x200 mode";
    int differing = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (screen.pixels[i] == expected[i]) continue;
        if (differing++ == 0) {
            firstX = static_cast<int>(i % 320);
            firstY = static_cast<int>(i / 320);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(firstY * 320 + firstX);
    return ::testing::AssertionFailure() << differing << " pixels differ, first at (" << firstX << ", " << firstY
                                         << "): " << int(screen.pixels[at]) << " instead of " << int(expected[at])
                                         << "; " << test.keepFrame(screen, what);
}

}  // namespace kukka::testing
