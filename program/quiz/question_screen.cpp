// Draws a question screen from its table entry and checks the typed answer.
#include "program/quiz/question_screen.hpp"

#include <string>

#include "program/quiz/definition_screen.hpp"
#include "program/quiz/shape_figures.hpp"
#include "program/screens/text_screen.hpp"
#include "texts/text_layout.hpp"

namespace kukka {
namespace {

// Runs the quiz: each question is drawn, a number is read into its answer slot, and the screen is
// drawn again until that number is in range. The table entry steers this, since its number picks
// both text and slot, and its special step swaps the options for figures or adds the definition
// screen.
constexpr int kTitleColour = 10;
constexpr int kTextColour = 2;

// Title, question and options; leaves the cursor on the prompt's row.
void drawScreen(Console& console, const TextCatalogue& texts, const QuestionScreen& screen) {
    const QuestionTexts& all = texts.questions;
    const QuestionText& text = screen.text(texts);
    const std::string title = fillIn(all.title.text, {std::to_string(screen.number)});
    console.enterScreen({ScreenKind::Question, screen.number});
    console.cls();
    console.color(kTitleColour);
    RowPrinter rows(console, 1);
    rows.print(all.title, title);
    rows.printUnderline(all.title, title);
    console.color(kTextColour);
    rows.print(text.question);
    // This path returns before the move to promptRow, so the prompt's place depends on
    // drawShapeFigures.
    if (screen.special == QuestionScreen::Special::ShapeFigures) {
        drawShapeFigures(console, texts);
        return;
    }
    rows.print(text.options);
    rows.moveTo(text.promptRow);
}

}  // namespace

void askQuestion(Console& console, const TextCatalogue& texts, QuizAnswers& answers, const QuestionScreen& screen) {
    // A reference into the answers: a rejected entry stays stored until the next one overwrites
    // it.
    std::int16_t& slot = answers.answer(screen.number);
    for (;;) {
        drawScreen(console, texts, screen);
        slot = console.inputNumber(texts.questions.prompt.text);
        // Question 8 accepts 1 to 7, so 0 or 8 clears and redraws the whole screen.
        if (slot < 1 || slot > screen.lastAccepted) continue;
        if (screen.special == QuestionScreen::Special::DefinitionOnThree && slot == 3)
            showDefinitionScreen(console, texts);
        return;
    }
}

void askQuestions(Console& console, const TextCatalogue& texts, QuizAnswers& answers) {
    // Each call returns only with an accepted answer, which computeHippieValue relies on.
    for (const QuestionScreen& screen : kQuestionScreens) askQuestion(console, texts, answers, screen);
}

}  // namespace kukka
