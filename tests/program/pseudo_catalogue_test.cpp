// The whole program in a test-only language whose every letter differs from the Finnish one's,
// each text as long as before. Its screens are found by their identity alone, and each stands
// where the Finnish one does: every cell that holds a letter in Finnish holds another letter,
// every other cell holds the same. A word the program printed from anywhere but the
// catalogue would stand unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "program/program.hpp"
#include "program_fixture.hpp"
#include "texts/texts.hpp"

namespace kukka {
extern const TextCatalogue kPseudoTexts;  // written from the Finnish catalogue by the build
}

namespace kukka::testing {
namespace {

bool isLetter(std::uint8_t ch) {
    const std::string utf8 = cp437ToUtf8(std::string(1, static_cast<char>(ch)));
    if (utf8.size() == 1) return std::isalpha(static_cast<unsigned char>(utf8[0])) != 0;
    return utf8 == "ä" || utf8 == "ö" || utf8 == "å" || utf8 == "Ä" || utf8 == "Ö" || utf8 == "Å" || utf8 == "é" ||
           utf8 == "ü";
}

// The last frame of each screen as it was shown, in order.
std::vector<Display> wholeRun(const TextCatalogue& texts) {
    ProgramRun run;
    run.host.enter().modifier();  // the report's Enter; a key ends the picture's hold
    run.host.type("2\n").modifier().type("3\n").modifier().type("1\n");
    typeQuiz(run.host, {1, 1, 1, 3, 1, 2, 2, 3, 2, 1, 2});
    run.host.modifier().type("4\n");
    PictureRequest picture;
    picture.path = KUKKA_SAMPLE_PICTURE;
    const RunOutcome outcome =
        runHeadless(run.host, [&](Console& console) { runWithPicture(console, texts, picture); });
    EXPECT_EQ(outcome.how, RunOutcome::How::Ended) << texts.language << ": the run did not reach its farewell";
    std::vector<Display> shown;
    const std::vector<Display>& frames = run.frames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (i + 1 == frames.size() || !(frames[i + 1].screenId == frames[i].screenId)) shown.push_back(frames[i]);
    return shown;
}

TEST(PseudoCatalogue, AWholeRunShowsEveryScreenWithEveryLetterFromTheCatalogue) {
    const std::vector<Display> original = wholeRun(originalCatalogue());
    const std::vector<Display> pseudo = wholeRun(kPseudoTexts);

    std::vector<ScreenId> ids;
    for (const Display& s : pseudo) ids.push_back(s.screenId);
    std::vector<ScreenId> expected = {{ScreenKind::Report}, {ScreenKind::Picture}, {ScreenKind::Menu},
                                      {ScreenKind::Info},   {ScreenKind::Menu},    {ScreenKind::Credits},
                                      {ScreenKind::Menu}};
    for (int q = 1; q <= kQuestionCount; ++q) {
        expected.push_back({ScreenKind::Question, q});
        if (q == 4) expected.push_back({ScreenKind::Definition});
    }
    ASSERT_FALSE(pseudo.empty());
    expected.push_back(pseudo[expected.size()].screenId);  // the result, under its hippie value
    expected.push_back({ScreenKind::Menu});
    expected.push_back(pseudo.back().screenId);  // the farewell, under its quotation's number
    EXPECT_EQ(expected[expected.size() - 3].kind, ScreenKind::Result);
    EXPECT_EQ(expected.back().kind, ScreenKind::Farewell);
    EXPECT_EQ(ids, expected);

    ASSERT_EQ(pseudo.size(), original.size());
    int letters = 0;
    std::set<std::string> faults;  // each row once, however many of its cells are wrong
    for (std::size_t i = 0; i < pseudo.size(); ++i) {
        const Display& a = original[i];
        const Display& b = pseudo[i];
        ASSERT_EQ(a.screenId, b.screenId);
        ASSERT_EQ(a.mode, b.mode);
        const std::string name = screenName(b.screenId);
        for (int r = 1; r <= a.geometry.rows; ++r) {
            // The picture's own file name is the user's, in every language.
            const std::string rowText = a.rowText(r);
            const std::size_t fileName = b.screenId.kind == ScreenKind::Picture ? rowText.find("HIPPI.BMP") : std::string::npos;
            for (int c = 1; c <= a.geometry.cols; ++c) {
                const Cell& x = a.cell(r, c);
                const Cell& y = b.cell(r, c);
                const bool ownName = fileName != std::string::npos && static_cast<std::size_t>(c - 1) >= fileName &&
                                     static_cast<std::size_t>(c - 1) < fileName + 9;
                const std::string at = name + ", row " + std::to_string(r) + ": \"" + row(b, r) + "\"";
                if (x.graphics != y.graphics) faults.insert("graphics differ on " + at);
                if (x.fg != y.fg) faults.insert("a colour differs on " + at);
                if (isLetter(x.ch) && !ownName) {
                    ++letters;
                    if (!isLetter(y.ch) || y.ch == x.ch) faults.insert("a letter not from the catalogue on " + at);
                } else if (x.ch != y.ch) {
                    faults.insert("not the same character on " + at);
                }
            }
        }
        // The graphics in words too: the same rows, and every letter from the catalogue.
        ASSERT_EQ(a.graphics.size(), b.graphics.size()) << name;
        for (std::size_t g = 0; g < a.graphics.size(); ++g) {
            const GraphicsDescription& x = a.graphics[g];
            const GraphicsDescription& y = b.graphics[g];
            EXPECT_EQ(x.firstRow, y.firstRow) << name;
            EXPECT_EQ(x.lastRow, y.lastRow) << name;
            ASSERT_EQ(x.text.size(), y.text.size()) << name << ": \"" << cp437ToUtf8(y.text) << "\"";
            const std::size_t fileName = x.text.find("HIPPI.BMP");
            for (std::size_t k = 0; k < x.text.size(); ++k) {
                const auto xc = static_cast<std::uint8_t>(x.text[k]), yc = static_cast<std::uint8_t>(y.text[k]);
                const bool ownName = fileName != std::string::npos && k >= fileName && k < fileName + 9;
                const bool fine = isLetter(xc) && !ownName ? isLetter(yc) && yc != xc : yc == xc;
                EXPECT_TRUE(fine) << name << ", the graphics' words at " << k << ": \"" << cp437ToUtf8(y.text) << "\"";
            }
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    EXPECT_GT(letters, 1000) << "too few letters seen to say anything";
}

}  // namespace
}  // namespace kukka::testing
