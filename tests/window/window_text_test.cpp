// The clipboard copy of the screen, snapshot names and whether the window stays at the end.
#include "frontends/window/window_text.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace kukka::window {
namespace {

// Both suites below use this fixture: plain tests through the alias ScreenClipboardText,
// table-driven ones by deriving from it.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { setMode(ScreenMode::Vga16); }
    // Filling the cells again wipes whatever was put before, so a test chooses its mode first and
    // writes second.
    void setMode(ScreenMode mode) {
        screen.mode = mode;
        screen.geometry = geometryOf(mode);
        screen.cells.assign(static_cast<std::size_t>(screen.geometry.cols * screen.geometry.rows), Cell{});
    }
    // Row and column count from 1: with 80 columns, put(2, 3, ...) starts at cell 82. Text longer
    // than its row runs on into the next one.
    void put(int row, int col, std::string_view cp437) {
        for (char c : cp437) {
            auto& cell = screen.cells[static_cast<std::size_t>((row - 1) * screen.geometry.cols + col - 1)];
            cell.ch = static_cast<std::uint8_t>(c);
            ++col;
        }
    }
    Display screen;
};

using ScreenClipboardText = ScreenFixture;

// Rows 1 and 3 become empty lines, the two blanks after row 2's text go, and no line follows row
// 4, the last with text.
TEST_F(ScreenClipboardText, GivesUtf8LinesWithoutTrailingBlanks) {
    put(2, 3, "P\x8E\x8E  ");
    put(4, 1, "\xDB\xB3 x");
    EXPECT_EQ(screenClipboardText(screen), "\n  PÄÄ\n\n█│ x\n");
}

// Rows 1 to 29 give only their line ends; the 79 blanks stay because a character follows them.
TEST_F(ScreenClipboardText, KeepsTheLastRowAndItsBlanksBefore) {
    put(30, 80, "!");
    const std::string text = screenClipboardText(screen);
    EXPECT_EQ(text, std::string(29, '\n') + std::string(79, ' ') + "!\n");
}

TEST_F(ScreenClipboardText, IsEmptyForAnEmptyScreen) { EXPECT_EQ(screenClipboardText(screen), ""); }

// A tm counts years from 1900 and months from 0, so tm_mon 2 is March, "03". The first attempt
// carries no number.
TEST(SnapshotFileName, IsDateAndTimeThenAttempt) {
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 1;
    EXPECT_EQ(snapshotFileName(t, 1), "kukkaviisari-20250307-090501.png");
    EXPECT_EQ(snapshotFileName(t, 2), "kukkaviisari-20250307-090501-2.png");
}

struct EndCase {
    const char* name;
    ScreenMode mode;
    bool text;
    bool terminal;
    bool closed;
    bool keep;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class KeepWindowAtEnd : public ScreenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(KeepWindowAtEnd, OnlyForLastWordsSeenNowhereElse) {
    const EndCase& c = GetParam();
    setMode(c.mode);
    if (c.text) put(3, 1, "Kuvatiedostoa ei l\x94ydy.");
    EXPECT_EQ(keepWindowAtEnd(screen, c.terminal, c.closed), c.keep);
}

// Only the first case keeps the window; each of the others changes one condition of it, so every
// condition is seen to decide alone.
INSTANTIATE_TEST_SUITE_P(
    Ends, KeepWindowAtEnd,
    ::testing::Values(EndCase{"MessageWithoutTerminal", ScreenMode::StartupText, true, false, false, true},
                      EndCase{"MessageOnTerminal", ScreenMode::StartupText, true, true, false, false},
                      EndCase{"MessageButClosed", ScreenMode::StartupText, true, false, true, false},
                      EndCase{"EmptyStartupScreen", ScreenMode::StartupText, false, false, false, false},
                      EndCase{"GraphicsScreen", ScreenMode::Vga16, true, false, false, false}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kukka::window
