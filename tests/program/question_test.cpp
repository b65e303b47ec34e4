// The eleven question screens: layout, colours, accepted and refused answers.
#include <gtest/gtest.h>

#include "program_fixture.hpp"

namespace kukka::testing {
namespace {

// The menu's choice 1, then answer 1 to every question before question n.
void reachQuestion(ProgramRun& run, int n) {
    run.host.type("1\n");
    // For n = 1 the loop types nothing more, and the run stops at question 1. Answer 1 is accepted
    // by every question and, on question 4, does not open the definition screen, so each entry
    // moves exactly one question on.
    for (int q = 1; q < n; ++q) run.host.type("1\n");
}

// The frames showing question n with nothing typed at its prompt.
std::vector<std::size_t> freshFrames(const ProgramRun& run, int n, int promptRow) {
    // A frame with an entry on the prompt row no longer equals the bare prompt, so it drops out.
    // What remains tells a redrawn question from one still being answered.
    return run.framesWhere([&](const Display& s) { return showsQuestion(s, n) && row(s, promptRow) == "VASTAUS?"; });
}

// The two members bind the free helpers to the fixture's own run. The testing:: qualifier is
// needed because the member names hide the free functions inside the class.
struct QuizTest : ProgramTest {
    void reachQuestion(int n) { testing::reachQuestion(*this, n); }
    std::vector<std::size_t> freshFrames(int n, int promptRow) const { return testing::freshFrames(*this, n, promptRow); }
};

// Expected places for one question. An indent counts the blanks before the text, so 17 means that
// the text starts in column 18.
struct Layout {
    int number;
    int questionIndent;
    int optionCount;
    int optionIndent;
    // Listed, not computed from the option count: question 1 has its last option on row 12 and its
    // prompt on 14, while question 8 has them on 20 and 21.
    int promptRow;
};

// GoogleTest finds this by argument-dependent lookup and names the question in its messages
// instead of dumping the struct's bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << "question " << l.number; }

// Uses WithParamInterface because QuizTest already brings the test base class; TestWithParam would
// bring a second one.
class QuestionLayoutTest : public QuizTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(QuestionLayoutTest, RowsAndColours) {
    const Layout& l = GetParam();
    reachQuestion(l.number);
    runMenu();
    // The queued keys end with the answer to the previous question, so the last frame is this
    // question waiting at its prompt.
    const Display& s = frames().back();
    ASSERT_TRUE(showsQuestion(s, l.number)) << keepFrame(s, "question");
    const bool figures = l.number == 6;

    const std::string number = std::to_string(l.number);
    // The underline is as wide as the heading: eight characters for the word and its blank, plus
    // the digits. Question 1 gets 9 hyphens, question 11 gets 10.
    EXPECT_EQ(row(s, 2), std::string(29, ' ') + std::string(8 + number.size(), '-'));
    EXPECT_EQ(rowColours(s, 1), std::vector<int>{10});
    EXPECT_EQ(rowColours(s, 2), std::vector<int>{10});
    EXPECT_TRUE(rowsBlank(s, 3, 4));

    const std::string question = row(s, 5);
    // The zero-based index of the first non-blank equals the number of blanks. It is a byte index,
    // but only one-byte blanks come before it, so letters such as ä cannot shift it.
    EXPECT_EQ(question.find_first_not_of(' '), static_cast<std::size_t>(l.questionIndent)) << question;
    EXPECT_EQ(rowColours(s, 5), std::vector<int>{2});
    EXPECT_TRUE(rowsBlank(s, 6, 7));

    // Options on every other row from row 8, numbered from 1.
    for (int k = 0; k < l.optionCount; ++k) {
        const int r = 8 + 2 * k;
        const std::string option = row(s, r);
        EXPECT_EQ(option.find_first_not_of(' '), static_cast<std::size_t>(l.optionIndent)) << option;
        EXPECT_EQ(option.substr(static_cast<std::size_t>(l.optionIndent), 3), std::to_string(k + 1) + " =") << option;
        EXPECT_EQ(rowColours(s, r), std::vector<int>{2}) << "row " << r;
        // The row after the last option is left out because it can be the prompt itself, as on
        // question 8 (row 21) and question 10 (row 15).
        if (k + 1 < l.optionCount) {
            EXPECT_EQ(row(s, r + 1), "") << "row " << r + 1;
        }
    }
    // Question 6 offers drawn figures instead of option rows, so its count is 0 and this formula
    // has no last option to start from. On question 8 the range is 21 to 20, which holds no row.
    if (!figures) {
        const int lastOption = 8 + 2 * (l.optionCount - 1);
        EXPECT_TRUE(rowsBlank(s, lastOption + 1, l.promptRow - 1));
    }

    EXPECT_EQ(row(s, l.promptRow), "VASTAUS?");
    EXPECT_EQ(rowColours(s, l.promptRow), std::vector<int>{figures ? 10 : 2});
    EXPECT_EQ(s.cursorRow, l.promptRow);
    // The prompt fills columns 1 to 8 and a blank takes column 9, so typing begins in column 10.
    EXPECT_EQ(s.cursorCol, 10);
    EXPECT_TRUE(rowsBlank(s, l.promptRow + 1, 30));
    for (int r = 1; r <= 30; ++r) EXPECT_LE(cpLength(row(s, r)), 69u) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Questions, QuestionLayoutTest, ::testing::Values(
    Layout{1, 17, 3, 27, 14}, Layout{2, 23, 2, 27, 13}, Layout{3, 22, 3, 27, 14},
    Layout{4, 23, 3, 24, 14}, Layout{5, 23, 3, 24, 14}, Layout{6, 20, 0, 0, 15},
    Layout{7, 23, 3, 24, 14}, Layout{8, 21, 7, 24, 21}, Layout{9, 22, 3, 24, 14},
    Layout{10, 15, 4, 24, 15}, Layout{11, 20, 3, 21, 14}));

TEST_F(QuizTest, FirstQuestionReadsAsWritten) {
    reachQuestion(1);
    runMenu();
    const Display& s = frames().back();
    EXPECT_EQ(row(s, 1), std::string(29, ' ') + "KYSYMYS 1");
    EXPECT_EQ(row(s, 5), std::string(17, ' ') + "Tuntuuko että maailma vihaa sinua ?");
    EXPECT_EQ(row(s, 8), std::string(27, ' ') + "1 = Kyllä");
    EXPECT_EQ(row(s, 10), std::string(27, ' ') + "2 = Ei");
    EXPECT_EQ(row(s, 12), std::string(27, ' ') + "3 = Joskus");
}

TEST_F(QuizTest, HostileOptionIsFortyThreeCharactersAfterTwentyOneBlanks) {
    reachQuestion(11);
    runMenu();
    const Display& s = frames().back();
    ASSERT_TRUE(showsQuestion(s, 11));
    const std::string line = row(s, 12, false);
    EXPECT_TRUE(line.starts_with(std::string(21, ' ') + "3 = ")) << line;
    // The 43 characters include the four of "3 = ", which makes 64 in all. Code points are counted
    // because each ä or ö takes two bytes in UTF-8.
    EXPECT_EQ(cpLength(row(s, 12)), 21u + 43u) << line;
}

// Each question accepts exactly 1 to its count of options (1 and 2 on question 6).
struct Accepting {
    int number;
    int lastAccepted;
    int promptRow;
};

void PrintTo(const Accepting& a, std::ostream* os) { *os << "question " << a.number; }

class AcceptedAnswersTest : public QuizTest, public ::testing::WithParamInterface<Accepting> {};

TEST_P(AcceptedAnswersTest, OnlyOfferedNumbersMoveOn) {
    const Accepting& a = GetParam();
    // Covers one number past each end of the accepted range and 0 as well: for question 1 the
    // answers tried are -1, 0, 1, 2, 3 and 4.
    for (int v = -1; v <= a.lastAccepted + 1; ++v) {
        SCOPED_TRACE("answer " + std::to_string(v));
        // One run per answer, each from the start of the menu.
        ProgramRun run;
        testing::reachQuestion(run, a.number);
        run.host.type(std::to_string(v) + "\n");
        run.runMenu();
        const Display& s = run.frames().back();
        // The slot holds the entered number even when it is refused, so storing does not depend on
        // the range check.
        EXPECT_EQ(run.answers.answer(a.number), v);
        if (v < 1 || v > a.lastAccepted) {
            // Back from cls: the same screen as before the entry.
            const auto fresh = testing::freshFrames(run, a.number, a.promptRow);
            // One fresh frame comes from before the entry and one from the redraw after it. This
            // must be an ASSERT, since the next lines index both.
            ASSERT_EQ(fresh.size(), 2u) << screenText(s);
            EXPECT_EQ(run.frames()[fresh[0]].cells, run.frames()[fresh[1]].cells);
            EXPECT_EQ(run.frames()[fresh[0]].pixels, run.frames()[fresh[1]].pixels);
            EXPECT_EQ(fresh[1], run.frames().size() - 1);
        } else if (a.number == 4 && v == 3) {
            // Answer 3 to question 4 is accepted but leads to the definition screen, not straight
            // to question 5.
            EXPECT_EQ(row(s, 9), "HIPPI (eng. hippie)") << screenText(s);
        } else if (a.number == 11) {
            EXPECT_TRUE(showsResult(s)) << screenText(s);
        } else {
            EXPECT_TRUE(showsQuestion(s, a.number + 1)) << screenText(s);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, AcceptedAnswersTest, ::testing::Values(
    Accepting{1, 3, 14}, Accepting{2, 2, 13}, Accepting{3, 3, 14}, Accepting{4, 3, 14},
    Accepting{5, 3, 14}, Accepting{6, 2, 15}, Accepting{7, 3, 14}, Accepting{8, 7, 21},
    Accepting{9, 3, 14}, Accepting{10, 4, 15}, Accepting{11, 3, 14}));

// Entries that the line input turns into numbers: fractions round halves to even.
struct EntryCase {
    int question;
    const char* entry;
    bool accepted;
    // The number expected in the answer slot after rounding, for refused entries too.
    int slot;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << "question " << c.question << " '" << c.entry << "'"; }

class NumberEntryTest : public QuizTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NumberEntryTest, RoundsThenChecks) {
    const EntryCase& c = GetParam();
    reachQuestion(c.question);
    host.type(std::string(c.entry) + "\n");
    runMenu();
    EXPECT_EQ(answers.answer(c.question), c.slot);
    const Display& s = frames().back();
    if (c.accepted) EXPECT_TRUE(showsQuestion(s, c.question + 1)) << screenText(s);
    else EXPECT_TRUE(showsQuestion(s, c.question)) << screenText(s);
}

// The same entry can pass or fail by question: 3.5 rounds to 4, which question 1 refuses with its
// three options and question 10 accepts with its four. 2.5 rounds down to 2, and an empty entry
// counts as 0.
INSTANTIATE_TEST_SUITE_P(Entries, NumberEntryTest, ::testing::Values(
    EntryCase{1, "0", false, 0}, EntryCase{1, "-1", false, -1}, EntryCase{1, "4", false, 4},
    EntryCase{1, "2.5", true, 2}, EntryCase{1, "3.5", false, 4}, EntryCase{1, "", false, 0},
    EntryCase{1, " 3 ", true, 3},
    EntryCase{10, "0", false, 0}, EntryCase{10, "-1", false, -1}, EntryCase{10, "5", false, 5},
    EntryCase{10, "2.5", true, 2}, EntryCase{10, "3.5", true, 4}, EntryCase{10, "4", true, 4}));

// An entry that is no number is asked for again below it, on the same screen.
struct RedoCase {
    int question;
    int promptRow;
    const char* entry;
    std::vector<std::string> below;  // the rows under the entry, down to the new prompt
};

void PrintTo(const RedoCase& c, std::ostream* os) { *os << "question " << c.question << " '" << c.entry << "'"; }

class RedoTest : public QuizTest, public ::testing::WithParamInterface<RedoCase> {};

TEST_P(RedoTest, AsksAgainBelowTheEntryWithoutRedrawing) {
    const RedoCase& c = GetParam();
    reachQuestion(c.question);
    host.type(std::string(c.entry) + "\n");
    runMenu();
    const Display& s = frames().back();
    ASSERT_TRUE(showsQuestion(s, c.question)) << keepFrame(s, "redo");
    // The first fresh frame is the screen before typing; the rows above the prompt must still
    // match it, as nothing there may be redrawn.
    const Display& before = frames()[freshFrames(c.question, c.promptRow).front()];
    for (int r = 1; r < c.promptRow; ++r) EXPECT_EQ(s.rowText(r), before.rowText(r)) << "row " << r;
    EXPECT_EQ(row(s, c.promptRow), std::string("VASTAUS? ") + c.entry);
    int r = c.promptRow + 1;
    for (const std::string& expected : c.below) EXPECT_EQ(row(s, r++), expected) << "row " << r - 1;
    EXPECT_EQ(row(s, r), "VASTAUS?");
    EXPECT_EQ(s.cursorRow, r);
    // A redraw would add a second fresh frame with the prompt back on its first row.
    EXPECT_EQ(freshFrames(c.question, c.promptRow).size(), 1u);
}

// The new prompt follows the listed rows: after "x" on question 1 they are 15 and 16, so it stands
// on 17. 40000 is above 32767, the largest value of a 16-bit slot, and gets one more message row.
INSTANTIATE_TEST_SUITE_P(Entries, RedoTest, ::testing::Values(
    RedoCase{1, 14, "x", {"", "Redo from start"}},
    RedoCase{10, 15, "x", {"", "Redo from start"}},
    RedoCase{1, 14, "1,2", {"", "Redo from start"}},
    RedoCase{10, 15, "40000", {"", "Overflow", "Redo from start"}}));

TEST_F(QuizTest, LetterThenNumberStoresOnlyTheNumber) {
    reachQuestion(1);
    host.type("x\n2\n");
    runMenu();
    EXPECT_EQ(answers.answer(1), 2);
    EXPECT_TRUE(showsQuestion(frames().back(), 2));
}

TEST_F(QuizTest, SecondQuizStartsAtQuestionOneAndOverwritesInOrder) {
    host.type("1\n");
    typeQuiz(host, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    host.type("\n");  // leaves the result; the menu reads an empty entry and comes back
    host.type("1\n3\n2\n");
    runMenu();
    EXPECT_TRUE(showsQuestion(frames().back(), 3)) << screenText(frames().back());
    // Only the first two slots change, to 3 and 2. The other nine keep the first quiz's 1s, so
    // starting a quiz must not clear the slots.
    const std::array<std::int16_t, 11> expected = {3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(answers.slots, expected);
}

}  // namespace
}  // namespace kukka::testing
