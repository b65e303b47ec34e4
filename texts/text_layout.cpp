// Columns, centring, dot leaders and filled-in blanks of the catalogue's texts.
#include "texts/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace kukka {

int firstColumn(const PlacedText& place, std::size_t length, int columns) {
    const int size = static_cast<int>(length);
    switch (place.align) {
    // The + 1 makes the last character land in the last column: 16 characters on 80 columns start
    // in 65.
    case Align::Right:
        return std::max(1, columns - size + 1);
    // In the default rounding mode std::nearbyint takes the 16.5 of the example below to 16;
    // std::round would give 17.
    case Align::Centre:
        // Halves go to the even column: 9 characters on 40 start in column 16.
        return std::max(1, static_cast<int>(std::nearbyint((columns - size) / 2.0 + 1.0)));
    case Align::Left:
        break;
    }
    return place.col;
}

std::string shownFrom(int fromCol, const PlacedText& place, std::string_view text, int columns) {
    // When printing starts past the text's column the difference is negative; it must become 0
    // before the cast to size_t.
    const int blanks = std::max(0, firstColumn(place, text.size(), columns) - fromCol);
    std::string shown(static_cast<std::size_t>(blanks), ' ');
    shown += text;
    return shown;
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    const std::string_view* value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // With the values used up, a further "{}" is copied as it stands. Inserted values are not
        // searched, so braces in a file name survive.
        if (pattern.compare(i, 2, "{}") == 0 && value != values.end()) {
            out += *value++;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string underlineFor(std::string_view text) { return std::string(text.size(), '-'); }

std::string creditLine(const CreditsTexts& credits, const CreditLine& line) {
    std::string shown(static_cast<std::size_t>(std::max(0, credits.roleCol - 1)), ' ');
    shown += line.role;
    // With roleCol 12 and creditCol 31, "Idea" gets 15 dots; "Graphics" gets 10 and a blank. Both
    // credits start in column 31.
    const int leaderEnd = credits.creditCol - (line.blankBeforeCredit ? 1 : 0);
    const int leader = std::max(0, leaderEnd - credits.roleCol - static_cast<int>(line.role.size()));
    shown.append(static_cast<std::size_t>(leader), '.');
    if (line.blankBeforeCredit) shown += ' ';
    shown += line.credit;
    return shown;
}

}  // namespace kukka
