// The main menu: its frame, texts and colours, and what each entry leads to.
#include <gtest/gtest.h>

#include "program_fixture.hpp"

namespace kukka::testing {
namespace {

using MenuTest = ProgramTest;

TEST_F(MenuTest, DrawsFrameTextsAndPromptInTheirColours) {
    runMenu();
    ASSERT_FALSE(frames().empty());
    const Display& s = frames().front();
    ASSERT_TRUE(showsMenu(s)) << keepFrame(s, "menu");

    const std::string indent(28, ' ');  // column 1 before the locate column, then 27 blanks
    EXPECT_EQ(row(s, 2), indent + "PÄÄVALIKKO");
    EXPECT_EQ(row(s, 6), indent + "1=ALOITUS");
    EXPECT_EQ(row(s, 8), indent + "2=KUKKAVIISARI INFO");
    EXPECT_EQ(row(s, 10), indent + "3=TEKIJÄ(T)");
    EXPECT_EQ(row(s, 12), indent + "4=LOPETUS");
    for (int r : {2, 6, 8, 10, 12}) EXPECT_EQ(rowColours(s, r), std::vector<int>{2}) << "row " << r;
    for (int r : {1, 3, 4, 5, 7, 9, 11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26, 27, 29, 30})
        EXPECT_EQ(row(s, r), "") << "row " << r;

    EXPECT_EQ(row(s, 20), std::string(17, ' ') + "Aina numeron painamisen jälkeen painetaan ENTER!");
    EXPECT_EQ(rowColours(s, 20), std::vector<int>{10});
    EXPECT_TRUE(row(s, 23, false).starts_with("Näpäytä numeroa? ")) << row(s, 23, false);
    EXPECT_EQ(rowColours(s, 23), std::vector<int>{10});
    EXPECT_EQ(s.cursorRow, 23);
    EXPECT_EQ(s.cursorCol, 18);

    // The maker's notice: 16 characters filling columns 65 to 80 of row 28.
    const std::string notice = row(s, 28);
    EXPECT_EQ(notice.substr(0, 64), std::string(64, ' '));
    EXPECT_EQ(cpLength(notice), 80u);
    EXPECT_NE(s.cell(28, 65).ch, ' ');
    EXPECT_EQ(rowColours(s, 28), std::vector<int>{10});

    // The frame: four one-pixel lines in colour 7 from (1,1) to (638,300).
    for (int x = 1; x <= 638; ++x) {
        EXPECT_EQ(s.pixel(x, 1), 7) << x;
        EXPECT_EQ(s.pixel(x, 300), 7) << x;
        EXPECT_EQ(s.pixel(x, 0), 0) << x;
        EXPECT_EQ(s.pixel(x, 301), 0) << x;
    }
    for (int y = 1; y <= 300; ++y) {
        EXPECT_EQ(s.pixel(1, y), 7) << y;
        EXPECT_EQ(s.pixel(638, y), 7) << y;
        EXPECT_EQ(s.pixel(0, y), 0) << y;
        EXPECT_EQ(s.pixel(639, y), 0) << y;
    }
    EXPECT_EQ(s.pixel(2, 2), 0);
    EXPECT_EQ(s.pixel(637, 299), 0);
    // The default 16-colour palette.
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(s.palette[k], kStandardColours[k]) << k;
}

// Entries that are no choice: the menu comes back as it was, with no message.
class NoChoiceTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoChoiceTest, DrawsTheMenuAgain) {
    host.type(std::string(GetParam()) + "\n");
    EXPECT_EQ(runMenu().how, RunOutcome::How::ScriptExhausted);
    const Display& first = frames().front();
    const Display& last = frames().back();
    ASSERT_TRUE(showsMenu(last)) << keepFrame(last, "no_choice");
    EXPECT_EQ(last.cells, first.cells) << screenText(last);
    EXPECT_EQ(last.pixels, first.pixels);
    // Nothing but the menu was shown in between.
    for (const Display& s : frames()) EXPECT_TRUE(showsMenu(s)) << screenText(s);
    for (std::int16_t a : answers.slots) EXPECT_EQ(a, 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, NoChoiceTest,
                         ::testing::Values("", "01", "1.0", "5", "x", "12", "0", "\"\"", "X"));

// The exact one-character texts choose; blanks around them are dropped by the line input.
struct ChoiceCase {
    const char* entry;
    const char* firstRow;  // row 1 of the next screen, trimmed
};

class ChoiceTest : public ProgramTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, LeadsToItsScreen) {
    host.type(std::string(GetParam().entry) + "\n");
    runMenu();
    const Display& s = frames().back();
    EXPECT_EQ(row(s, 1), GetParam().firstRow) << keepFrame(s, "choice");
}

INSTANTIATE_TEST_SUITE_P(Entries, ChoiceTest, ::testing::Values(
    ChoiceCase{"1", "                             KYSYMYS 1"},
    ChoiceCase{"  1  ", "                             KYSYMYS 1"},
    ChoiceCase{"\"1\"", "                             KYSYMYS 1"},
    ChoiceCase{"2", "Kukkaviisari mittaa yhdentoista kysymyksen avulla, oletko HIPPI."},
    ChoiceCase{"3", "RoutaKit TEAM:"},
    ChoiceCase{" 3", "RoutaKit TEAM:"}));

TEST_F(MenuTest, RefusedEntryIsAskedAgainBelowThePromptWithoutRedrawing) {
    host.type("1,2\n");
    runMenu();
    const Display& s = frames().back();
    ASSERT_TRUE(showsMenu(s)) << keepFrame(s, "menu_redo");
    EXPECT_EQ(row(s, 23), "Näpäytä numeroa? 1,2");
    EXPECT_EQ(row(s, 24), "");
    EXPECT_EQ(row(s, 25), "Redo from start");
    EXPECT_EQ(row(s, 26), "Näpäytä numeroa?");
    EXPECT_EQ(s.rowText(20), frames().front().rowText(20));
}

// A key that ends a screen's wait is left for the menu prompt.
struct LeaveCase {
    const char* name;
    const char* keysBefore;  // reach the screen that waits
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveWithKeyTest : public ProgramTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWithKeyTest, KeyReachesTheMenuPrompt) {
    host.type(GetParam().keysBefore);
    host.type("1");  // ends the wait and stays queued
    runMenu();
    const Display& s = frames().back();
    ASSERT_TRUE(showsMenu(s)) << keepFrame(s, GetParam().name);
    EXPECT_EQ(row(s, 23), "Näpäytä numeroa? 1");
}

TEST_P(LeaveWithKeyTest, QueuedOneAndEnterStartTheQuiz) {
    host.type(GetParam().keysBefore);
    host.type("1\n");
    runMenu();
    const Display& s = frames().back();
    EXPECT_TRUE(showsQuestion(s, 1)) << keepFrame(s, GetParam().name);
    EXPECT_EQ(row(s, 14), "VASTAUS?");
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaveWithKeyTest, ::testing::Values(
    LeaveCase{"info", "2\n"},
    LeaveCase{"credits", "3\n"},
    LeaveCase{"result", "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kukka::testing
