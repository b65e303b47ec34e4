// The whole program fed long runs of random keys on the virtual clock: it never
// crashes, never draws outside the screen, never changes a pixel or cell that a
// present's damage leaves out (the headless host throws DamageMissed), and ends
// only through the farewell or when the script runs out.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <random>

#include "program/program.hpp"
#include "frontends/headless/headless_host.hpp"

#ifndef KUKKA_ASSETS_DIR
#error "KUKKA_ASSETS_DIR must name the folder of the sample picture"
#endif

namespace kukka {
namespace {

constexpr int kEventsPerSeed = 100000;

// Checks every presented screen instead of keeping it.
class CheckingHost : public HeadlessHost {
public:
    int badFrames = 0;
    ScreenMode lastMode = ScreenMode::StartupText;
    ScreenMode modeBeforeEnd = ScreenMode::StartupText;
    void present(const Display& s, const Damage& d) override {
        HeadlessHost::present(s, d);
        const ModeGeometry& g = s.geometry;
        const bool sane = s.cursorRow >= 1 && s.cursorRow <= g.rows && s.cursorCol >= 1 && s.cursorCol <= g.cols &&
                          s.pixels.size() == static_cast<std::size_t>(g.width * g.height) &&
                          s.cells.size() == static_cast<std::size_t>(g.cols * g.rows) &&
                          d.endRow <= g.height && d.firstRow >= 0;
        if (!sane) ++badFrames;
        if (s.mode != lastMode) modeBeforeEnd = lastMode;
        lastMode = s.mode;
    }
};

void scriptRandomKeys(CheckingHost& host, unsigned seed) {
    std::mt19937 rng(seed);
    // Weighted so the menu and the quiz are reached often: digits and Enter most of all.
    const char* const keys[] = {"1", "2", "3", "1", "2", "3", "5", "7", "0", "4", " ", ",", "-", ".", "x",
                                "ä", "Ö", "\"", "&", "e", "\n", "\n", "\n", "\n", "\n", "\b"};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(keys)) + 1);
    for (int i = 0; i < kEventsPerSeed; ++i) {
        const int k = pick(rng);
        if (k == static_cast<int>(std::size(keys))) host.modifier();
        else if (k == static_cast<int>(std::size(keys)) + 1) host.press(KeyEvent::Kind::Other);
        else host.type(keys[k]);
    }
}

class SoakTest : public ::testing::TestWithParam<unsigned> {};

// The farewell ends a run early; the program then starts again on the keys left,
// so every seed's whole script is fed.
TEST_P(SoakTest, RandomKeysNeverBreakTheProgram) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(KUKKA_ASSETS_DIR);
    CheckingHost host;
    host.setRecording(false);
    host.setTimeOfDay(1000.0 + GetParam());
    scriptRandomKeys(host, GetParam());
    int runs = 0, farewells = 0;
    while (host.scriptLeft() > 0) {
        ++runs;
        const std::size_t keysBefore = host.scriptLeft();
        std::int64_t pokesOutside = -1;
        RunOutcome out;
        ASSERT_NO_THROW(out = runHeadless(host, [&](Console& console) {
            try {
                runKukkaviisari(console, originalCatalogue());
            } catch (...) {
                pokesOutside = console.pokesOutsideFrame();
                throw;
            }
        })) << "run " << runs;
        ASSERT_LT(host.scriptLeft(), keysBefore) << "a run that reads no key would never end the soak";
        ASSERT_EQ(host.badFrames, 0) << "run " << runs;
        ASSERT_EQ(pokesOutside, 0) << "run " << runs;
        if (out.how == RunOutcome::How::Ended) {
            // With a good picture only the farewell ends a run: from the 16-colour screen.
            ASSERT_EQ(out.exitCode, 0);
            ASSERT_EQ(host.modeBeforeEnd, ScreenMode::Vga16) << "run " << runs;
            ++farewells;
        } else {
            ASSERT_EQ(host.scriptLeft(), 0u);
        }
    }
    std::filesystem::current_path(cwd);
    std::printf("seed %u: %d runs, %d ended by the farewell\n", GetParam(), runs, farewells);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Range(1u, 21u));

}  // namespace
}  // namespace kukka
