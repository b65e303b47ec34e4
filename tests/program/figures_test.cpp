// The definition screen after answer 3 to question 4, and question 6's circle and rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "program_fixture.hpp"

namespace kukka::testing {
namespace {

// Runs the program on scripted keys and checks the screens it recorded: the definition that
// follows answer 3 to question 4, then the two figures of question 6. The keys go into the host
// first and the run plays them to the end, so a test looks at the last frame or searches the
// recorded ones by their text. Text, colours and pixels are compared separately, because the
// outlines are in the pixels and leave the character cells blank. The helpers for credits and lit
// areas take one frame and keep no state between calls.
struct DefinitionTest : ProgramTest {
    // Questions 1 to 3 answered 1, question 4 answered as given.
    void answerUpToFour(const std::string& fourth) {
        // The first 1 picks the quiz in the main menu; the other three are the answers.
        host.type("1\n1\n1\n1\n");
        host.type(fourth);
    }
    // Gives positions in the recorded frames, found by the heading on row 9, so the size of the
    // result tells how many frames showed the definition.
    std::vector<std::size_t> definitionFrames() const {
        return framesWhere([](const Display& s) { return row(s, 9) == "HIPPI (eng. hippie)"; });
    }
};

// Takes raw code page 437 bytes, not UTF-8. Digits and punctuation pass, so a title need not be
// letters alone.
bool isCapitalsTitle(const std::string& cp) {
    if (cp.empty() || cp.front() == ' ' || cp.back() == ' ') return false;
    for (char c : cp) {
        // Where char is signed, 0x84 would be negative and never equal to the constants below.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || b == 0x84 || b == 0x94) return false;  // ä, ö
    }
    return true;
}

// 26 blanks, a hyphen, a blank, the names and a colon.
void expectAttribution(const Display& s, int r) {
    // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0. The line is then
    // empty and fails the length check instead of being indexed out of range.
    const std::string line = s.rowText(r).substr(0, s.rowText(r).find_last_not_of(' ') + 1);
    SCOPED_TRACE("row " + std::to_string(r) + ": " + cp437ToUtf8(line));
    // A failed ASSERT leaves this helper only; the calling test goes on to its next check.
    ASSERT_GT(line.size(), 30u);
    EXPECT_EQ(line.substr(0, 28), std::string(26, ' ') + "- ");
    EXPECT_NE(line[28], ' ');
    EXPECT_EQ(line.back(), ':');
}

// 26 blanks, the title in capitals, `gap` blanks, "(Publisher year)".
void expectSource(const Display& s, int r, std::size_t gap) {
    const std::string line = s.rowText(r).substr(0, s.rowText(r).find_last_not_of(' ') + 1);
    SCOPED_TRACE("row " + std::to_string(r) + ": " + cp437ToUtf8(line));
    ASSERT_GT(line.size(), 40u);
    EXPECT_EQ(line.substr(0, 26), std::string(26, ' '));
    const std::size_t open = line.find('(');
    ASSERT_NE(open, std::string::npos);
    // Together with the next line this fixes the gap exactly: `gap` blanks right before the
    // bracket, and no further blank before those.
    EXPECT_EQ(line.substr(open - gap, gap), std::string(gap, ' '));
    EXPECT_NE(line[open - gap - 1], ' ');
    // The title runs from offset 26 to the gap. With the bracket at offset 40 and a gap of 2 it is
    // 12 characters long.
    EXPECT_TRUE(isCapitalsTitle(line.substr(26, open - gap - 26)));
    ASSERT_EQ(line.back(), ')');
    // Drops both brackets. "(Abc 1970)" has 10 characters from `open` on, so 8 are kept: "Abc
    // 1970".
    const std::string inside = line.substr(open + 1, line.size() - open - 2);
    // Makes sure that the year and the blank before it can be indexed. Seven characters is the
    // shortest that passes: two of publisher, a blank and four digits.
    ASSERT_GT(inside.size(), 6u);
    const std::string year = inside.substr(inside.size() - 4);
    EXPECT_TRUE(std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) << year;
    EXPECT_EQ(inside[inside.size() - 5], ' ');
    EXPECT_NE(inside.front(), ' ');
}

TEST_F(DefinitionTest, ShowsBannerBarAndTwoCreditedDefinitions) {
    answerUpToFour("3\n");
    runMenu();
    // The keys run out while the definition waits, so it is the last frame recorded.
    const Display& s = frames().back();
    ASSERT_EQ(row(s, 9), "HIPPI (eng. hippie)") << keepFrame(s, "definition");
    EXPECT_EQ(answers.answer(4), 3);

    const std::string a = std::string(21, ' ') + "██  ██  ██  ██████  ██████  ██  ";
    const std::string b = std::string(21, ' ') + "██  ██  ██  ██  ██  ██  ██  ██  ";
    const std::string c = std::string(21, ' ') + "██████  ██  ██████  ██████  ██  ";
    const std::string d = std::string(21, ' ') + "██  ██  ██  ██      ██      ██  ";
    // Five screen rows from four patterns: the lowest one is used twice.
    const std::string banner[] = {a, b, c, d, d};
    for (int r = 1; r <= 5; ++r) {
        // The row is taken with its trailing blanks, since the patterns end in two. Both sides are
        // UTF-8, so a length in bytes cuts them at the same character.
        EXPECT_EQ(row(s, r, false).substr(0, banner[r - 1].size()), banner[r - 1]) << "row " << r;
        EXPECT_EQ(rowColours(s, r), std::vector<int>{5}) << "row " << r;
    }
    EXPECT_EQ(row(s, 6), "");
    // The bar fills columns 18 to 54, while the banner's blocks stand in columns 22 to 51.
    EXPECT_EQ(row(s, 7), std::string(17, ' ') + repeat("█", 37));
    EXPECT_EQ(rowColours(s, 7), std::vector<int>{4});
    EXPECT_EQ(row(s, 8), "");
    EXPECT_EQ(row(s, 10), "");
    EXPECT_EQ(row(s, 15), "");

    // The definitions start in column 1; two lines, then three.
    for (int r : {11, 12, 16, 17, 18}) {
        EXPECT_NE(s.cell(r, 1).ch, ' ') << "row " << r;
        // Counts characters, not bytes, as ä and ö take two bytes each in UTF-8.
        EXPECT_GT(cpLength(row(s, r)), 20u) << "row " << r;
    }
    expectAttribution(s, 13);
    expectSource(s, 14, 2);
    expectAttribution(s, 19);
    expectSource(s, 20, 1);
    for (int r = 9; r <= 20; ++r)
        if (r != 10 && r != 15) {
            EXPECT_EQ(rowColours(s, r), std::vector<int>{3}) << "row " << r;
        }
    for (int r = 1; r <= 20; ++r) EXPECT_LE(cpLength(row(s, r)), 74u) << "row " << r;
    EXPECT_TRUE(rowsBlank(s, 21, 30));
}

TEST_F(DefinitionTest, ShownOnceThenQuestionFive) {
    answerUpToFour("9\n3\n");
    host.modifier();  // ends the wait and leaves nothing queued
    runMenu();
    // The refused 9 asks question 4 again, so its empty prompt was recorded twice.
    EXPECT_EQ(framesWhere([](const Display& s) { return showsQuestion(s, 4) && row(s, 14) == "VASTAUS?"; }).size(), 2u);
    EXPECT_EQ(definitionFrames().size(), 1u);
    const Display& s = frames().back();
    EXPECT_TRUE(showsQuestion(s, 5)) << screenText(s);
    EXPECT_EQ(row(s, 14), "VASTAUS?");
    EXPECT_EQ(answers.answer(4), 3);
}

// The 2 both ends the wait and stays queued. Without an Enter after it, it stands on the prompt as
// an unfinished entry.
TEST_F(DefinitionTest, KeyThatEndsTheWaitStartsQuestionFivesEntry) {
    answerUpToFour("3\n");
    host.type("2");
    runMenu();
    const Display& s = frames().back();
    EXPECT_TRUE(showsQuestion(s, 5)) << screenText(s);
    EXPECT_EQ(row(s, 14), "VASTAUS? 2");
}

TEST_F(DefinitionTest, OtherAnswersGoStraightToQuestionFive) {
    for (const char* fourth : {"1\n", "2\n"}) {
        // Each answer needs a program of its own, with fresh keys, answers and frames, so the
        // fixture's run is left unused here.
        ProgramRun run;
        run.host.type("1\n1\n1\n1\n");
        run.host.type(fourth);
        run.runMenu();
        EXPECT_TRUE(run.framesWhere([](const Display& s) { return row(s, 9) == "HIPPI (eng. hippie)"; }).empty());
        EXPECT_TRUE(showsQuestion(run.frames().back(), 5)) << fourth;
    }
}

using FiguresTest = ProgramTest;

// Lit pixels of colour 10 in a box, and the box they span.
struct Span {
    // Starts inside out, so the first lit pixel sets all four ends. If nothing is lit, the
    // minimums stay at 1048576 and the maximums at -1.
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

// Both ends of each range are included. Other colours are ignored.
Span litSpan(const Display& s, int x0, int x1, int y0, int y1) {
    Span span;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (s.pixel(x, y) == 10) {
                span.minX = std::min(span.minX, x);
                span.maxX = std::max(span.maxX, x);
                span.minY = std::min(span.minY, y);
                span.maxY = std::max(span.maxY, y);
            }
    return span;
}

// Picks the first frame with question 6 and an empty prompt. Without one it gives a blank display,
// so callers must check what they got before using it.
const Display& questionSix(const ProgramRun& run) {
    const auto found = run.framesWhere([](const Display& s) { return showsQuestion(s, 6) && row(s, 15) == "VASTAUS?"; });
    // Static because the function returns a reference, which must outlive the call.
    static const Display none;
    return found.empty() ? none : run.frames()[found.front()];
}

TEST_F(FiguresTest, CircleAndRectangleWithTheirLabels) {
    host.type("1\n1\n1\n1\n1\n1\n");
    runMenu();
    const Display& s = questionSix(*this);
    ASSERT_TRUE(showsQuestion(s, 6)) << screenText(frames().back());

    // Text rows 7 to 12 hold the figures; outside the labels, nothing else is lit there.
    const Span circle = litSpan(s, 0, 279, 96, 207);
    // Centre (200,150) and radius 40: 200 - 40 = 160 and 200 + 40 = 240, and likewise 110 and 190
    // downwards.
    EXPECT_EQ(circle.minX, 160);
    EXPECT_EQ(circle.maxX, 240);
    EXPECT_EQ(circle.minY, 110);
    EXPECT_EQ(circle.maxY, 190);
    for (auto [x, y] : {std::pair{160, 150}, {240, 150}, {200, 110}, {200, 190}})
        EXPECT_EQ(s.pixel(x, y), 10) << x << "," << y;
    EXPECT_EQ(s.pixel(200, 150), 0);   // an outline, not a disc
    EXPECT_EQ(s.pixel(172, 122), 0);   // inside the corner of its box, off the outline

    const Span rect = litSpan(s, 280, 639, 96, 207);
    EXPECT_EQ(rect.minX, 300);
    EXPECT_EQ(rect.maxX, 400);
    EXPECT_EQ(rect.minY, 110);
    EXPECT_EQ(rect.maxY, 180);
    for (int x = 300; x <= 400; ++x) {
        EXPECT_EQ(s.pixel(x, 110), 10) << x;
        EXPECT_EQ(s.pixel(x, 180), 10) << x;
    }
    for (int y = 110; y <= 180; ++y) {
        EXPECT_EQ(s.pixel(300, y), 10) << y;
        EXPECT_EQ(s.pixel(400, y), 10) << y;
    }
    // Inside each figure only its label is drawn, in its own cells.
    const Span inRect = litSpan(s, 301, 399, 111, 179);
    // Cells are 8 by 16 pixels. Columns 45 and 46 cover x from 44 * 8 = 352 to 46 * 8 - 1 = 367,
    // and row 10 covers y from 9 * 16 = 144 to 159.
    EXPECT_GE(inRect.minX, 352);
    EXPECT_LE(inRect.maxX, 367);
    EXPECT_GE(inRect.minY, 144);
    EXPECT_LE(inRect.maxY, 159);
    // This box stays clear of the outline: its corners are 25 pixels off the centre both ways,
    // about 35.4 away, against a radius of 40.
    const Span inCircle = litSpan(s, 175, 225, 125, 175);
    EXPECT_GE(inCircle.minX, 192);
    EXPECT_LE(inCircle.maxX, 207);
    EXPECT_GE(inCircle.minY, 144);
    EXPECT_LE(inCircle.maxY, 159);

    EXPECT_EQ(row(s, 10), std::string(24, ' ') + "1." + std::string(18, ' ') + "2.");
    for (int col : {25, 26, 45, 46}) EXPECT_EQ(s.cell(10, col).fg, 10) << col;
    EXPECT_EQ(rowColours(s, 15), std::vector<int>{10});
    // The outlines cross some of these rows, but they are pixels only and put no characters in the
    // cells.
    EXPECT_TRUE(rowsBlank(s, 6, 9));
    EXPECT_TRUE(rowsBlank(s, 11, 14));
}

TEST_F(FiguresTest, RefusedAnswerDrawsBothFiguresAgainInPlace) {
    host.type("1\n1\n1\n1\n1\n1\n3\n");
    runMenu();
    const auto fresh = framesWhere([](const Display& s) { return showsQuestion(s, 6) && row(s, 15) == "VASTAUS?"; });
    // Must hold before the second frame is indexed below.
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(frames()[fresh[0]].pixels, frames()[fresh[1]].pixels);
    EXPECT_EQ(frames()[fresh[0]].cells, frames()[fresh[1]].cells);
}

}  // namespace
}  // namespace kukka::testing
