// The result screen's upper half: the scale, the bar and the verdict.
#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Clears the screen and shows the value; leaves colour 7 and the cursor below the verdict.
void showHippieResult(Console& console, const TextCatalogue& texts, std::int16_t hippieValue);

}  // namespace kukka
