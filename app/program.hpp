// The whole program, from the picture check to the farewell.
#pragma once

#include "console/console.hpp"
#include "picture/picture_check.hpp"

namespace kukka {

// Never returns normally: the program ends through endProgram.
void runKukkaviisari(Console& console);
// The same with the picture the request names; the request says why it could not be shown.
void runWithPicture(Console& console, PictureRequest& picture);

}  // namespace kukka
