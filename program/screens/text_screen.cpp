// Catalogue texts printed row by row, and the fixed screens that stand until a key.
#include "program/screens/text_screen.hpp"

#include "texts/text_layout.hpp"

namespace kukka {

// The printer counts every line it sends, so that row_ stays in step with the cursor without
// asking the console. Texts must therefore come from top to bottom: a target row already reached
// or passed adds no empty lines, and the text lands on the current row.
void RowPrinter::moveTo(int row) {
    for (; row_ < row; ++row_) console_.printLine();
}

void RowPrinter::print(const PlacedText& place, std::string_view shown) {
    moveTo(place.row);
    console_.printLine(shownFrom(1, place, shown, console_.screen().geometry.cols));
    ++row_;
}

void RowPrinter::printUnderline(const PlacedText& heading, std::string_view shown) {
    PlacedText below = heading;
    // Row 0 adds no empty lines, so the hyphens follow directly; the copy keeps the heading's
    // column.
    below.row = 0;
    print(below, underlineFor(shown));
}

void RowPrinter::printRow(int row, std::string_view line) {
    moveTo(row);
    console_.printLine(line);
    ++row_;
}

void showTextScreen(Console& console, int colour, std::span<const PlacedText> lines) {
    console.cls();
    console.color(colour);
    RowPrinter(console, 1).print(lines);
    console.sleepSeconds(0);
}

}  // namespace kukka
