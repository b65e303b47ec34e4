// Every language's screens drawn by the program: no text on the graphics, question 6's labels
// inside their figures, the result's scale and bar rows left to them, nothing scrolled away.
// The graphics are the same in every language, and a character printed on a cell takes its
// graphics away: a cell that holds graphics on a screen of one language holds no text on that
// screen in any language.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "program_fixture.hpp"
#include "program/quiz/hippie_value.hpp"
#include "texts/texts.hpp"

namespace kukka::testing {
namespace {

// Where a check failed: the language, the screen, the row and what it reads.
std::string where(const TextCatalogue& texts, const Display& s, int r) {
    return std::string(texts.language) + " " + screenName(s.screenId) + ", row " + std::to_string(r) + ": \"" +
           row(s, r) + "\"";
}

// Questions 6 to 11 as they bring the most findings, the first five as they give `value`.
std::optional<AnswerList> answersFor(int value) {
    for (int a3 : {3, 1, 2})
        for (int a1 = 1; a1 <= 3; ++a1)
            for (int a2 = 1; a2 <= 2; ++a2)
                for (int a4 = 1; a4 <= 3; ++a4)
                    for (int a5 = 1; a5 <= 3; ++a5) {
                        const AnswerList list = {a1, a2, a3, a4, a5, 2, 1, a3 == 3 ? 7 : 3, 1, 1, 3};
                        if (computeHippieValue(toAnswers(list)) == value) return list;
                    }
    return std::nullopt;
}

// One run per hippie value: menu, info, credits, the quiz and the farewell; the other
// texts of the findings come from rules that need other answers.
std::vector<AnswerList> quizzes() {
    std::vector<AnswerList> all;
    for (int value = kLowestHippieValue; value <= kHighestHippieValue; ++value)
        if (const auto list = answersFor(value)) all.push_back(*list);
        else ADD_FAILURE() << "no answers give the hippie value " << value;
    all.push_back({1, 1, 3, 1, 2, 1, 2, 6, 1, 2, 3});  // rule 1 without Ulrik, rule 3's first text
    all.push_back({1, 1, 1, 1, 2, 1, 2, 3, 2, 2, 1});  // rule 6's second text, rule 8
    return all;
}

using Cells = std::set<std::pair<int, int>>;

// The last frame of each screen shown, which holds every text the screen printed, and the
// cells that held graphics on any frame of each screen.
struct Screens {
    std::vector<Display> shown;
    std::map<std::string, Cells> graphics;
};

void draw(const TextCatalogue& texts, const AnswerList& answers, Screens& into) {
    ProgramRun run;
    run.host.type("2\n").modifier().type("3\n").modifier().type("1\n");
    typeQuiz(run.host, answers);
    run.host.modifier().type("4\n");
    const RunOutcome outcome =
        runHeadless(run.host, [&](Console& console) { runMainMenuLoop(console, texts, run.answers); });
    EXPECT_EQ(outcome.how, RunOutcome::How::Ended) << texts.language << ": the run did not reach its farewell";
    const std::vector<Display>& frames = run.frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Display& s = frames[i];
        if (s.mode != ScreenMode::Vga16) continue;
        Cells& cells = into.graphics[screenName(s.screenId)];
        for (int r = 1; r <= s.geometry.rows; ++r)
            for (int c = 1; c <= s.geometry.cols; ++c)
                if (s.cell(r, c).graphics) cells.insert({r, c});
        if (i + 1 < frames.size() && frames[i + 1].screenId == s.screenId) continue;
        into.shown.push_back(s);
        into.shown.back().pixels = {};  // the checks read the text grid
    }
}

bool graphicsAt(const Display& s, int r, int c) {
    return r >= 1 && r <= s.geometry.rows && c >= 1 && c <= s.geometry.cols && s.cell(r, c).graphics;
}

// The nearest column left (step -1) or right (step 1) of `from` on row r whose cell holds graphics; 0 for none.
int graphicsColumn(const Display& s, int r, int from, int step) {
    for (int c = from + step; c >= 1 && c <= s.geometry.cols; c += step)
        if (graphicsAt(s, r, c)) return c;
    return 0;
}

bool graphicsInColumn(const Display& s, int c, int fromRow, int step) {
    for (int r = fromRow + step; r >= 1 && r <= s.geometry.rows; r += step)
        if (graphicsAt(s, r, c)) return true;
    return false;
}

// Every language's runs, drawn once for the whole suite.
struct Drawn {
    std::map<const TextCatalogue*, std::vector<Display>> screens;
    std::map<std::string, Cells> graphics;  // by screen, from every language's frames
};

const Drawn& drawn() {
    static const Drawn all = [] {
        Drawn d;
        for (const TextCatalogue* texts : catalogues()) {
            Screens screens;
            for (const AnswerList& answers : quizzes()) draw(*texts, answers, screens);
            for (const auto& [name, cells] : screens.graphics) d.graphics[name].insert(cells.begin(), cells.end());
            d.screens[texts] = std::move(screens.shown);
        }
        return d;
    }();
    return all;
}

// What failed, each once: the same fault stands on every frame of its screen.
using Faults = std::set<std::string>;

void checkNoTextOnGraphics(const TextCatalogue& texts, const Display& s, Faults& faults) {
    for (const auto& [r, c] : drawn().graphics.at(screenName(s.screenId)))
        if (s.cell(r, c).ch != ' ') faults.insert("text on the graphics in column " + std::to_string(c) + " of " + where(texts, s, r));
}

// Each label with its figure's outline on both sides and above and below it, and an
// outline between the two labels.
void checkLabelsInsideFigures(const TextCatalogue& texts, const Display& s, Faults& faults) {
    const auto& labels = texts.questions.figureLabels;
    int previousEnd = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PlacedText& label = labels[i];
        const int first = label.col;
        const int last = label.col + static_cast<int>(label.text.size()) - 1;
        const std::string at = where(texts, s, label.row) + ", label " + std::to_string(i + 1);
        const int left = graphicsColumn(s, label.row, first, -1);
        const int right = graphicsColumn(s, label.row, last, 1);
        const int nextStart = i + 1 < labels.size() ? labels[i + 1].col : s.geometry.cols + 1;
        if (left == 0 || left <= previousEnd) faults.insert("no outline left of " + at);
        if (right == 0 || right >= nextStart) faults.insert("no outline right of " + at);
        for (int c = first; c <= last; ++c)
            if (!graphicsInColumn(s, c, label.row, -1) || !graphicsInColumn(s, c, label.row, 1))
                faults.insert("no outline above and below column " + std::to_string(c) + " of " + at);
        previousEnd = last;
    }
}

// Rows 4 and 5 are the scale and the bar; the title stays on row 1, so nothing scrolled.
void checkResultRows(const TextCatalogue& texts, const Display& s, Faults& faults) {
    const std::string scaleAndBar = " -" + std::string("│█"_cp);
    for (int r : {4, 5})
        if (s.rowText(r).find_first_not_of(scaleAndBar) != std::string::npos)
            faults.insert("a text on the scale or the bar: " + where(texts, s, r));
    std::string title = cp437ToUtf8(texts.result.title.text);
    title.erase(title.find_last_not_of(' ') + 1);
    if (row(s, 1) != title) faults.insert("the title is not on row 1: " + where(texts, s, 1));
}

class CatalogueScreens : public ::testing::TestWithParam<const TextCatalogue*> {};

TEST_P(CatalogueScreens, TextsKeepOffTheGraphicsAndEachScreenStaysInItsRows) {
    const TextCatalogue& texts = *GetParam();
    Faults faults;
    int figures = 0, results = 0;
    for (const Display& s : drawn().screens.at(&texts)) {
        checkNoTextOnGraphics(texts, s, faults);
        if (shows(s, ScreenKind::Question, 6)) {
            checkLabelsInsideFigures(texts, s, faults);
            ++figures;
        }
        if (s.screenId.kind == ScreenKind::Result) {
            checkResultRows(texts, s, faults);
            ++results;
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    EXPECT_GT(figures, 0) << "no frame of question 6 seen";
    EXPECT_GT(results, 0) << "no frame of a result seen";
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueScreens, ::testing::ValuesIn(catalogues().begin(), catalogues().end()),
                         [](const ::testing::TestParamInfo<const TextCatalogue*>& p) {
                             return std::string(p.param->language);
                         });

}  // namespace
}  // namespace kukka::testing
