// The text of a screen: the grid's rows as lines, and the program's words in place of its graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "program/program.hpp"
#include "frontends/common/screen_text.hpp"
#include "program_fixture.hpp"
#include "program/quiz/hippie_result.hpp"
#include "program/quiz/hippie_value.hpp"
#include "texts/text_layout.hpp"

namespace kukka::testing {
namespace {

namespace fs = std::filesystem;

// Checks how screenLines and screenTextLines turn a Display into UTF-8 lines, first on small
// hand-made screens and then on frames recorded from headless runs. textScreen lays code page 437
// rows into a Vga16 grid, which they must fit. The run tests queue their keys before the program
// starts, pick recorded frames afterwards and compare their lines with words filled in from the
// same catalogue the program was given. Catalogue texts are in code page 437, so expected words go
// through cp437ToUtf8 first.
Display textScreen(const std::vector<std::string>& cp437Rows) {
    Display s;
    s.mode = ScreenMode::Vga16;
    s.geometry = geometryOf(ScreenMode::Vga16);
    s.cells.assign(static_cast<std::size_t>(s.geometry.cols * s.geometry.rows), Cell{});
    for (std::size_t r = 0; r < cp437Rows.size(); ++r)
        for (std::size_t c = 0; c < cp437Rows[r].size(); ++c)
            s.cells[r * static_cast<std::size_t>(s.geometry.cols) + c].ch = static_cast<std::uint8_t>(cp437Rows[r][c]);
    return s;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// Only blanks at the end of a row and empty rows at the edges go: row 3 keeps its two leading
// blanks, and row 4 stays as an empty line between texts. Row 6 holds only blanks and counts as
// empty, so the last line is row 5. Dropping rows does not renumber the rest.
TEST(ScreenText, RowsTrimmedDecodedAndEmptyEdgesDropped) {
    const Display s = textScreen({"", "", "  P\x84iv\x84\x84   ", "", "\xDB\xDB x", "   ", ""});
    EXPECT_EQ(screenTextLines(s), (std::vector<std::string>{"  Päivää", "", "██ x"}));
    EXPECT_EQ(screenLines(s).front().row, 3);
    EXPECT_EQ(screenLines(s).back().row, 5);
    EXPECT_TRUE(screenTextLines(textScreen({})).empty());
}

// Each description gives a first row, a last row and words. The words take the first row's number
// and the other covered rows vanish: with rows 3 to 4 described, the lines run 1, 2, 3, 5, 6.
// Empty words leave the rows as they are, and a last row beyond the text is accepted.
TEST(ScreenText, DescribedGraphicsStandAsWordsOnTheirFirstRow) {
    struct Case {
        const char* name;
        std::vector<GraphicsDescription> graphics;
        std::vector<ScreenLine> lines;
    };
    // Row 4 mixes blocks with the label "1.", so a case that covers it also shows that text inside
    // a described area is hidden.
    const std::vector<std::string> rows = {"title", "", "\xDB\xDB", "\xDB\xDB 1.", "", "after"};
    const Case cases[] = {
        {"covers rows 3-4", {{3, 4, "two blocks"}}, {{1, "title"}, {2, ""}, {3, "two blocks"}, {5, ""}, {6, "after"}}},
        {"words in code page 437", {{3, 5, "K\x84si"}}, {{1, "title"}, {2, ""}, {3, "Käsi"}, {6, "after"}}},
        {"no words hide nothing", {{1, 6, ""}}, {{1, "title"}, {2, ""}, {3, "██"}, {4, "██ 1."}, {5, ""}, {6, "after"}}},
        {"at the top, an empty row hidden",
         {{2, 4, "blocks"}},
         {{1, "title"}, {2, "blocks"}, {5, ""}, {6, "after"}}},
        {"two on one row, in order",
         {{3, 3, "one"}, {3, 4, "two"}},
         {{1, "title"}, {2, ""}, {3, "one"}, {3, "two"}, {5, ""}, {6, "after"}}},
        {"past the last row", {{6, 40, "end"}}, {{1, "title"}, {2, ""}, {3, "██"}, {4, "██ 1."}, {5, ""}, {6, "end"}}},
    };
    for (const Case& c : cases) {
        Display s = textScreen(rows);
        s.graphics = c.graphics;
        EXPECT_EQ(screenLines(s), c.lines) << c.name << ":\n" << joined(screenTextLines(s));
    }
}

// Lines of the last frame showing `id`.
std::vector<std::string> textOf(const ProgramRun& run, ScreenId id) {
    const auto found = run.framesWhere([&](const Display& s) { return s.screenId == id; });
    // A screen that was never shown gives no lines, so callers see a failed comparison and not an
    // access to a missing frame.
    if (found.empty()) return {};
    return screenTextLines(run.frames()[found.back()]);
}

// The part must lie within one line; text broken over two rows is not found.
bool holds(const std::vector<std::string>& lines, std::string_view part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

struct ScreenTextRun : ::testing::Test, ProgramRun {
    // Taken when the fixture is constructed, before SetUp changes the directory, so TearDown can
    // return to it.
    fs::path previous = fs::current_path();
    // The process id keeps test processes running side by side out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("kukka_screen_text_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(KUKKA_SAMPLE_PICTURE, folder / "HIPPI.BMP");
        fs::current_path(folder);
    }
    void TearDown() override {
        // Leave the folder before deleting it, or the process would stand in a directory that no
        // longer exists.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
};

TEST_F(ScreenTextRun, EachScreenOfAQuizInWords) {
    // The script follows the order in which the screens read keys: choice 1 starts the quiz,
    // eleven numbers answer its questions, and choice 4 ends the program through the farewell.
    host.enter();
    host.modifier();  // ends the picture's hold
    host.type("1\n");
    typeQuiz(host, {1, 1, 1, 3, 1, 2, 2, 3, 2, 1, 2});
    host.modifier();
    host.type("4\n");
    const TextCatalogue& texts = originalCatalogue();
    runHeadless(host, [&](Console& console) { runKukkaviisari(console, texts); });
    const GraphicsTexts& words = texts.graphics;

    const std::vector<std::string> picture = textOf(*this, {ScreenKind::Picture});
    // Comparing the whole vector shows that the description is the screen's only line.
    EXPECT_EQ(picture, std::vector<std::string>{cp437ToUtf8(fillIn(words.picture, {"HIPPI.BMP", "320", "200"}))});

    // The frame says nothing: the menu's lines are its rows.
    const auto menus = framesWhere(showsMenu);
    ASSERT_FALSE(menus.empty());
    const Display& menu = frames()[menus.front()];
    std::vector<std::string> rows;
    // The expected lines are built separately with row(), whose rows count from 1, then stripped
    // of empty rows at both ends as screenTextLines does.
    for (int r = 1; r <= menu.geometry.rows; ++r) rows.push_back(row(menu, r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    while (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
    EXPECT_EQ(screenTextLines(menu), rows);
    EXPECT_TRUE(holds(screenTextLines(menu), cp437ToUtf8(texts.menu.lines[1].text)));

    // The screen id counts questions from 1 and the catalogue from 0, so question 6 is
    // questions[5] below.
    const std::vector<std::string> figures = textOf(*this, {ScreenKind::Question, 6});
    const std::string figureWords = cp437ToUtf8(fillIn(
        words.figures, {texts.questions.figureLabels[0].text, texts.questions.figureLabels[1].text}));
    const auto at = std::find(figures.begin(), figures.end(), figureWords);
    // Must stop the test here: at + 1 below would step past the end if the words were missing.
    ASSERT_NE(at, figures.end()) << joined(figures);
    // After the question, before the prompt, and the labels only in the words.
    EXPECT_TRUE(holds({figures.begin(), at}, cp437ToUtf8(texts.questions.questions[5].question.text)));
    EXPECT_TRUE(holds({at + 1, figures.end()}, cp437ToUtf8(texts.questions.prompt.text)));
    EXPECT_EQ(std::count_if(figures.begin(), figures.end(),
                            [](const std::string& line) { return line.find("1.") != std::string::npos; }),
              1)
        << joined(figures);

    const std::vector<std::string> definition = textOf(*this, {ScreenKind::Definition});
    ASSERT_FALSE(definition.empty());
    EXPECT_EQ(definition.front(), cp437ToUtf8(words.banner));
    EXPECT_FALSE(holds(definition, "█")) << joined(definition);
    EXPECT_TRUE(holds(definition, cp437ToUtf8(texts.definition.definitions[0].text)));
}

// Where the bar's end stands: the label nearest its last block, for every hippie value.
TEST(ResultBarWords, NameTheValueAndTheNearestLabel) {
    // Indexed by value - 3, so value 9 reads entry 6 and gets label 1. The table needs one entry
    // for each value between the two limits of the loop.
    const int nearest[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2};  // values 3 to 12
    const TextCatalogue& texts = originalCatalogue();
    for (int value = kLowestHippieValue; value <= kHighestHippieValue; ++value) {
        // A new host for each value, so the last frame can only come from this value's bar.
        HeadlessHost host;
        runHeadless(host, [&](Console& console) {
            console.setMode(ScreenMode::Vga16);
            showHippieResult(console, texts, static_cast<std::int16_t>(value));
            console.sleepSeconds(0);
        });
        ASSERT_FALSE(host.frames().empty());
        const std::vector<std::string> lines = screenTextLines(host.frames().back());
        const std::string label(texts.result.scaleLabels[static_cast<std::size_t>(nearest[value - 3])].text);
        const std::string words = cp437ToUtf8(fillIn(texts.graphics.resultBar,
                                                     {std::to_string(value), "3", "12", label}));
        // Guards the three indexed reads below.
        ASSERT_GE(lines.size(), 3u) << value;
        // Leading empty rows are dropped, so this also shows that row 1 has text; the empty row 2
        // survives because it lies between texts.
        EXPECT_EQ(lines[0], row(host.frames().back(), 1)) << value;
        EXPECT_EQ(lines[1], "") << value;
        EXPECT_EQ(lines[2], words) << value << ":\n" << joined(lines);
        EXPECT_FALSE(holds(lines, "█")) << value;
        EXPECT_FALSE(holds(lines, "│")) << value;
    }
}

}  // namespace
}  // namespace kukka::testing
