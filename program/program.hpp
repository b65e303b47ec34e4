// The whole program, from the picture check to the farewell.
#pragma once

#include "console/console.hpp"
#include "program/picture/picture_check.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Never returns normally: the program ends through endProgram. Every screen speaks `texts`.
void runKukkaviisari(Console& console, const TextCatalogue& texts);
// The same with the picture the request names; the request says why it could not be shown.
void runWithPicture(Console& console, const TextCatalogue& texts, PictureRequest& picture);

}  // namespace kukka
