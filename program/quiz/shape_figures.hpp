// The circle and the rectangle of question 6.
#pragma once

#include "console/console.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Draws both figures with their labels; leaves colour 10 and the cursor at row 15, column 1.
void drawShapeFigures(Console& console, const TextCatalogue& texts);

}  // namespace kukka
