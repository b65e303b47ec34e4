// The menu screen with its frame, and the dispatch of the typed choice.
#include "program/main_menu.hpp"

#include <array>
#include <string_view>

#include "program/quiz/further_findings.hpp"
#include "program/quiz/hippie_result.hpp"
#include "program/quiz/hippie_value.hpp"
#include "program/quiz/question_screen.hpp"
#include "program/screens/credits_screen.hpp"
#include "program/screens/farewell.hpp"
#include "program/screens/info_screen.hpp"
#include "program/segments.hpp"
#include "texts/text_layout.hpp"

namespace kukka {
namespace {

// Draws the menu, reads a line at its prompt and runs the screen that line names, over and over.
// Rows and texts come from the catalogue, while the colours, the frame and the starting columns
// are fixed here. The menu is drawn afresh each round, so the other screens need not restore it.
// The quiz answers belong to the caller and are passed by reference through the loop to the quiz.
constexpr int kFrameColour = 7;
constexpr int kHintColour = 10;
constexpr int kMenuColour = 2;

// Round the menu, its bottom edge through text row 19.
constexpr std::array<Segment, 4> kFrame = {{
    {1, 1, 1, 300},
    {1, 1, 638, 1},
    {638, 1, 638, 300},
    {638, 300, 1, 300},
}};

// The lines are printed from these columns, with blanks up to their texts.
constexpr int kNoticeCol = 5;
constexpr int kMenuCol = 2;

// The questions come first, because the value and the further findings are both worked out from
// the answers.
void runQuiz(Console& console, const TextCatalogue& texts, QuizAnswers& answers) {
    askQuestions(console, texts, answers);
    const std::int16_t hippieValue = computeHippieValue(answers);
    showHippieResult(console, texts, hippieValue);
    showFurtherFindings(console, texts, answers);
}

}  // namespace

std::string showMainMenu(Console& console, const TextCatalogue& texts) {
    const MenuTexts& menu = texts.menu;
    console.enterScreen({ScreenKind::Menu});
    console.cls();
    console.setMode(ScreenMode::Vga16);
    // Taken after the mode change, so the lines are fitted to the width of the menu's own screen.
    const int cols = console.screen().geometry.cols;
    console.color(kFrameColour);
    console.locate(1, 1);
    drawSegments(console, kFrame);
    console.locate(menu.notice.row, kNoticeCol);
    console.color(kHintColour);
    console.printLine(shownFrom(kNoticeCol, menu.notice, cols));
    console.color(kMenuColour);
    for (const PlacedText& line : menu.lines) {
        console.locate(line.row, kMenuCol);
        console.printLine(shownFrom(kMenuCol, line, cols));
    }
    console.locate(menu.hint.row, 1);
    console.color(kHintColour);
    console.printLine(shownFrom(1, menu.hint, cols));
    console.locate(menu.prompt.row, menu.prompt.col);
    return console.inputText(menu.prompt.text);
}

void runMainMenuLoop(Console& console, const TextCatalogue& texts, QuizAnswers& answers) {
    for (;;) {
        // Compared as text: "01" or "1.0" is no choice.
        const std::string choice = showMainMenu(console, texts);
        // An empty or unknown line matches no branch, so the loop just shows the menu again.
        if (choice == "1") runQuiz(console, texts, answers);
        else if (choice == "2") showInfoScreen(console, texts);
        else if (choice == "3") showCreditsScreen(console, texts);
        else if (choice == "4") showFarewell(console, texts);
    }
}

}  // namespace kukka
