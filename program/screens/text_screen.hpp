// Printing catalogue texts row by row, and the fixed screens of lines that wait for a key.
#pragma once

#include <span>
#include <string_view>

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Prints lines downwards from the cursor's row: empty lines up to each text's
// row, then the text from column 1 with the blanks that put it in its column.
class RowPrinter {
public:
    RowPrinter(Console& console, int cursorRow) : console_(console), row_(cursorRow) {}

    void print(const PlacedText& place) { print(place, place.text); }
    // The text shown in place of the catalogue's (filled in or built by the screen).
    void print(const PlacedText& place, std::string_view shown);
    void print(std::span<const PlacedText> places) {
        for (const PlacedText& place : places) print(place);
    }
    // Hyphens under the text just printed, in its column.
    void printUnderline(const PlacedText& heading) { printUnderline(heading, heading.text); }
    void printUnderline(const PlacedText& heading, std::string_view shown);
    // A line built by the screen, on `row` (0: the current one).
    void printRow(int row, std::string_view line);
    // Empty lines until the cursor stands on `row`.
    void moveTo(int row);

private:

    Console& console_;
    int row_;
};

// Clears the screen, prints the lines from row 1 in one colour and waits for a key.
void showTextScreen(Console& console, int colour, std::span<const PlacedText> lines);

}  // namespace kukka
