// Draws question 6's two figures and their number labels.
#include "program/quiz/shape_figures.hpp"

#include "program/quiz/question_table.hpp"
#include "program/segments.hpp"
#include "texts/text_layout.hpp"

namespace kukka {
namespace {

constexpr int kFigureColour = 10;
constexpr int kFiguresQuestion = 6;

// Corners (300,110) and (400,180), drawn round from the top left.
constexpr Segment kRectangle[] = {
    {300, 110, 300, 180},
    {300, 180, 400, 180},
    {400, 180, 400, 110},
    {300, 110, 400, 110},
};

// The pixel rows the two figures span: the circle's top and bottom.
constexpr int kFiguresTop = 110;
constexpr int kFiguresBottom = 190;

}  // namespace

void drawShapeFigures(Console& console, const TextCatalogue& texts) {
    console.color(kFigureColour);
    console.drawCircle(200, 150, 40);
    drawSegments(console, kRectangle);
    // The first label stands inside the circle, the second inside the rectangle.
    const auto& labels = texts.questions.figureLabels;
    for (const PlacedText& label : labels) {
        console.locate(label.row, firstColumn(label, console.screen().geometry.cols));
        console.printLine(label.text);
    }
    const int cellHeight = console.screen().geometry.cellHeight;
    console.describeGraphics(kFiguresTop / cellHeight + 1, kFiguresBottom / cellHeight + 1,
                             fillIn(texts.graphics.figures, {labels[0].text, labels[1].text}));
    console.locate(kQuestionScreens[kFiguresQuestion - 1].text(texts).promptRow, 1);
}

}  // namespace kukka
