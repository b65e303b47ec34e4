// The text of a settled screen, as screen readers, the line mode and copies show it.
#pragma once

#include <string>
#include <vector>

#include "console/display.hpp"

namespace kukka {

// One line of a screen's text and the text row (1-based) it comes from.
struct ScreenLine {
    int row = 1;
    std::string text;  // UTF-8, no trailing blanks
    bool operator==(const ScreenLine&) const = default;
};

// The rows in reading order, code page 437 decoded, trailing blanks trimmed, empty rows at
// the top and bottom dropped. Described graphics stand as their words on their first row and
// hide the rest of their rows; graphics described with no words hide nothing.
std::vector<ScreenLine> screenLines(const Display& screen);

// The same lines without their rows.
std::vector<std::string> screenTextLines(const Display& screen);

}  // namespace kukka
