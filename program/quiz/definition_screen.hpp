// The screen that tells what a hippie is, shown when question 4 is answered 3.
#pragma once

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Draws the word and two dictionary definitions, then waits for a key.
void showDefinitionScreen(Console& console, const TextCatalogue& texts);

}  // namespace kukka
