// The plain rules that put a catalogue text on its row: its column, the blanks before it, its blanks filled in.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/texts.hpp"

namespace kukka {

// First column of a text of `length` characters on a row of `columns`.
int firstColumn(const PlacedText& place, std::size_t length, int columns);
inline int firstColumn(const PlacedText& place, int columns) { return firstColumn(place, place.text.size(), columns); }

// The text with the blanks that put it in its column when printing starts in `fromCol`.
std::string shownFrom(int fromCol, const PlacedText& place, std::string_view text, int columns);
inline std::string shownFrom(int fromCol, const PlacedText& place, int columns) {
    return shownFrom(fromCol, place, place.text, columns);
}

// Each "{}" of the pattern replaced by the next value, in order.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// A line of hyphens as long as the text above it.
std::string underlineFor(std::string_view text);

// A credits role line from column 1: the role, the dot leader, the credit.
std::string creditLine(const CreditsTexts& credits, const CreditLine& line);

}  // namespace kukka
