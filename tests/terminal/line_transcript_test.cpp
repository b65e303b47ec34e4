// The line mode's transcript: each settled screen once, and on the same screen only what is new.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/line_transcript.hpp"

namespace kukka::term {
namespace {

// A 16-colour screen with these rows (ASCII) and, when given, a line input at `promptRow`.
Display screenOf(ScreenId id, const std::vector<std::string>& rows, int promptRow = 0, int promptCols = 0) {
    Display s;
    s.mode = ScreenMode::Vga16;
    s.geometry = geometryOf(ScreenMode::Vga16);
    s.screenId = id;
    s.cells.assign(static_cast<std::size_t>(s.geometry.cols * s.geometry.rows), Cell{});
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            s.cells[r * static_cast<std::size_t>(s.geometry.cols) + c].ch = static_cast<std::uint8_t>(rows[r][c]);
    if (promptRow > 0) {
        s.lineInputActive = true;
        s.cursorRow = promptRow;
        s.cursorCol = promptCols + 1;
    }
    return s;
}

constexpr ScreenId kQuestion{ScreenKind::Question, 1};
constexpr ScreenId kDefinition{ScreenKind::Definition};

TEST(LineTranscript, EachScreenOnceThenOnlyWhatIsNew) {
    LineTranscript t;
    // The first screen: its lines, then its prompt with the blank the answer goes after.
    EXPECT_EQ(t.settle(screenOf(kQuestion, {"Q", "", "1 = yes", "", "A? "}, 5, 3), "(key) "), "Q\n\n1 = yes\n\nA? ");
    EXPECT_TRUE(t.promptOpen());
    // Waiting again with nothing new writes nothing.
    EXPECT_EQ(t.settle(screenOf(kQuestion, {"Q", "", "1 = yes", "", "A? "}, 5, 3), "(key) "), "");
    t.answered("x");
    EXPECT_FALSE(t.promptOpen());
    // A refused answer: the lines below it and the prompt again, not the screen.
    EXPECT_EQ(t.settle(screenOf(kQuestion, {"Q", "", "1 = yes", "", "A? x", "Redo", "A? "}, 7, 3), ""), "Redo\nA? ");
    t.answered("9");
    // The same screen drawn again from the top: written again, after an empty line.
    EXPECT_EQ(t.settle(screenOf(kQuestion, {"Q", "", "1 = yes", "", "A? "}, 5, 3), ""), "\nQ\n\n1 = yes\n\nA? ");
    t.answered("1");
    // A new screen that waits for a key: after an empty line, with the key's prompt.
    EXPECT_EQ(t.settle(screenOf(kDefinition, {"WORD", "means this"}), "(key) "), "\nWORD\nmeans this\n(key) ");
    t.answered("");
    // A timed wait on a new screen: no prompt.
    EXPECT_EQ(t.settle(screenOf({ScreenKind::Farewell, 3}, {"bye"}), ""), "\nbye\n");
    EXPECT_FALSE(t.promptOpen());
}

TEST(LineTranscript, ScrolledRowsAreNotWrittenTwice) {
    LineTranscript t;
    std::vector<std::string> rows;
    for (int r = 1; r <= 29; ++r) rows.push_back("row " + std::to_string(r));
    rows.push_back("A? ");
    t.settle(screenOf(kQuestion, rows, 30, 3), "");
    t.answered("x");
    // The answer's line break scrolled the screen by one; "Redo" and a new prompt came below.
    std::vector<std::string> scrolled(rows.begin() + 2, rows.end() - 1);
    scrolled.push_back("A? x");
    scrolled.push_back("Redo");
    scrolled.push_back("A? ");
    EXPECT_EQ(t.settle(screenOf(kQuestion, scrolled, 30, 3), ""), "Redo\nA? ");
}

TEST(LineTranscript, TheStartUpScreenIsWrittenAsItIsPrinted) {
    LineTranscript t;
    Display startup;
    startup.cells.assign(static_cast<std::size_t>(startup.geometry.cols * startup.geometry.rows), Cell{'x'});
    EXPECT_EQ(t.settle(startup, "(key) "), "");
    t.textWritten();
    // The first screen after it stands after an empty line.
    EXPECT_EQ(t.settle(screenOf({ScreenKind::Picture}, {"picture"}), ""), "\npicture\n");
}

}  // namespace
}  // namespace kukka::term
