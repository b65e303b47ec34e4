// What the quiz is about, menu choice 2.
#pragma once

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Draws the six lines and the maker's signature, then waits for a key.
void showInfoScreen(Console& console, const TextCatalogue& texts);

}  // namespace kukka
