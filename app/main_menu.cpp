// The menu screen with its frame, and the dispatch of the typed choice.
#include "app/main_menu.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"
#include "quiz/further_findings.hpp"
#include "quiz/hippie_result.hpp"
#include "quiz/hippie_value.hpp"
#include "quiz/question_screen.hpp"
#include "screens/credits_screen.hpp"
#include "screens/farewell.hpp"
#include "screens/info_screen.hpp"

namespace kukka {
namespace {

constexpr int kFrameColour = 7;
constexpr int kHintColour = 10;
constexpr int kMenuColour = 2;

// Both end points of a line in pixels, unlike the rows and columns of the text tables below.
struct Segment {
    int x1, y1, x2, y2;
};

// Round the menu, its bottom edge through text row 19.
constexpr std::array<Segment, 4> kFrame = {{
    {1, 1, 1, 300},
    {1, 1, 638, 1},
    {638, 1, 638, 300},
    {638, 300, 1, 300},
}};

// 60 blanks put the 16-character notice in columns 65 to 80 of row 28.
constexpr int kNoticeRow = 28;
constexpr int kNoticeCol = 5;
constexpr std::string_view kNotice =
    "                                                            RoutaKit esittää"_cp;

struct MenuLine {
    int row;
    std::string_view text;
};

// Shared by all five lines; the blanks inside each text do the indenting, so they must stay.
constexpr int kMenuCol = 2;
constexpr std::array<MenuLine, 5> kMenuLines = {{
    {2, "                           PÄÄVALIKKO"_cp},
    {6, "                           1=ALOITUS"_cp},
    {8, "                           2=KUKKAVIISARI INFO"_cp},
    {10, "                           3=TEKIJÄ(T)"_cp},
    {12, "                           4=LOPETUS"_cp},
}};

constexpr int kHintRow = 20;
constexpr std::string_view kHint = "                 Aina numeron painamisen jälkeen painetaan ENTER!"_cp;
constexpr int kPromptRow = 23;
constexpr std::string_view kPrompt = "Näpäytä numeroa"_cp;

// The order matters: askQuestions takes `answers` first, and the value and the findings are then
// worked out from it. The object is the caller's and is not cleared here between quizzes.
void runQuiz(Console& console, QuizAnswers& answers) {
    askQuestions(console, answers);
    const std::int16_t hippieValue = computeHippieValue(answers);
    showHippieResult(console, hippieValue);
    showFurtherFindings(console, answers);
}

}  // namespace

std::string showMainMenu(Console& console) {
    console.cls();
    console.setMode(ScreenMode::Vga16);
    console.color(kFrameColour);
    console.locate(1, 1);
    // drawLine takes no colour, so the frame depends on the color() call above.
    for (const Segment& s : kFrame) console.drawLine(s.x1, s.y1, s.x2, s.y2);
    console.locate(kNoticeRow, kNoticeCol);
    console.color(kHintColour);
    console.printLine(kNotice);
    console.color(kMenuColour);
    for (const MenuLine& line : kMenuLines) {
        console.locate(line.row, kMenuCol);
        console.printLine(line.text);
    }
    console.locate(kHintRow, 1);
    console.color(kHintColour);
    console.printLine(kHint);
    // No color() call follows the hint's, so kHintColour is still set when the prompt is asked.
    console.locate(kPromptRow, 1);
    return console.inputText(kPrompt);
}

// The loop must not get a break or return: the function is declared [[noreturn]], so coming back
// from it would be undefined behaviour. Leaving takes an exception, such as the ProgramEnd that
// runProgram catches.
void runMainMenuLoop(Console& console, QuizAnswers& answers) {
    for (;;) {
        // Compared as text: "01" or "1.0" is no choice.
        const std::string choice = showMainMenu(console);
        // Text that matches no branch, empty input included, does nothing, and the menu is drawn
        // afresh.
        if (choice == "1") runQuiz(console, answers);
        else if (choice == "2") showInfoScreen(console);
        else if (choice == "3") showCreditsScreen(console);
        else if (choice == "4") showFarewell(console);
    }
}

}  // namespace kukka
