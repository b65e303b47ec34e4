// The goodbye: one random quotation, then the end of the program.
#pragma once

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Shows a quotation for up to five seconds and ends the program.
[[noreturn]] void showFarewell(Console& console, const TextCatalogue& texts);

}  // namespace kukka
