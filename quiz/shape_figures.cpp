// Draws question 6's two figures and their number labels.
#include "quiz/shape_figures.hpp"

#include "console/cp437.hpp"

namespace kukka {
namespace {

constexpr int kFigureColour = 10;

struct Segment {
    int x1, y1, x2, y2;
};

// Corners (300,110) and (400,180), drawn round from the top left.
constexpr Segment kRectangle[] = {
    {300, 110, 300, 180},
    {300, 180, 400, 180},
    {400, 180, 400, 110},
    {300, 110, 400, 110},
};

struct Label {
    int row, col;
    std::string_view text;
};

constexpr Label kLabels[] = {
    {10, 25, "1."_cp},  // inside the circle
    {10, 45, "2."_cp},  // inside the rectangle
};

constexpr int kPromptRow = 15;

}  // namespace

void drawShapeFigures(Console& console) {
    console.color(kFigureColour);
    console.drawCircle(200, 150, 40);
    for (const Segment& s : kRectangle) console.drawLine(s.x1, s.y1, s.x2, s.y2);
    for (const Label& label : kLabels) {
        console.locate(label.row, label.col);
        console.printLine(label.text);
    }
    console.locate(kPromptRow, 1);
}

}  // namespace kukka
