// Who made the quiz and whom they greet, menu choice 3.
#pragma once

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Draws the team, the roles and the greetings, then waits for a key.
void showCreditsScreen(Console& console, const TextCatalogue& texts);

}  // namespace kukka
