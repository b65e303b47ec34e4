// Draws a question screen from its table entry and checks the typed answer.
#include "quiz/question_screen.hpp"

#include <string>

#include "console/cp437.hpp"
#include "quiz/definition_screen.hpp"
#include "quiz/shape_figures.hpp"

namespace kukka {
namespace {

// The questions are asked in table order, and each one is drawn, read and checked in a loop until
// its answer is accepted. Drawing starts from a cleared screen and ends with the cursor where the
// prompt belongs, so the input must follow it directly. The number goes straight into the shared
// answers, where the later results find it.
constexpr std::string_view kTitleIndent = "                             "_cp;  // 29 blanks
constexpr std::string_view kTitleWord = "KYSYMYS "_cp;
constexpr std::string_view kPrompt = "VASTAUS"_cp;
constexpr int kTitleColour = 10;
constexpr int kTextColour = 2;

void blankLines(Console& console, int count) {
    for (int i = 0; i < count; ++i) console.printLine();
}

void drawScreen(Console& console, const QuestionScreen& screen) {
    const std::string heading = std::string(kTitleWord) + std::to_string(screen.number);
    console.cls();
    console.color(kTitleColour);
    console.printLine(std::string(kTitleIndent) + heading);
    // The rule follows the heading's length: 9 hyphens for question 6, 10 for question 11.
    console.printLine(std::string(kTitleIndent) + std::string(heading.size(), '-'));
    console.color(kTextColour);
    blankLines(console, 2);
    console.printLine(screen.question);
    blankLines(console, 2);
    // The figures leave the cursor on the prompt's row, so nothing more may be printed after them.
    if (screen.special == QuestionScreen::Special::ShapeFigures) {
        drawShapeFigures(console);
        return;
    }
    for (int i = 0; i < screen.optionCount; ++i) {
        const OptionLine& option = screen.options[static_cast<std::size_t>(i)];
        console.printLine(option.text);
        blankLines(console, option.blankLinesAfter);
    }
}

}  // namespace

void askQuestion(Console& console, QuizAnswers& answers, const QuestionScreen& screen) {
    // Being a reference, the slot also takes rejected numbers, until the next try overwrites them.
    std::int16_t& slot = answers.answer(screen.number);
    for (;;) {
        drawScreen(console, screen);
        slot = console.inputNumber(kPrompt);
        // A number outside 1 to lastAccepted redraws the whole screen, which also wipes the failed
        // input.
        if (slot < 1 || slot > screen.lastAccepted) continue;
        // The answer is already accepted here, so the question is not asked again after the
        // definition.
        if (screen.special == QuestionScreen::Special::DefinitionOnThree && slot == 3)
            showDefinitionScreen(console);
        return;
    }
}

void askQuestions(Console& console, QuizAnswers& answers) {
    for (const QuestionScreen& screen : kQuestionScreens) askQuestion(console, answers, screen);
}

}  // namespace kukka
