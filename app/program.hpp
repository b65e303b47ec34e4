// The whole program, from the picture check to the farewell.
#pragma once

#include "console/console.hpp"

namespace kukka {

// Never returns normally: the program ends through endProgram.
void runKukkaviisari(Console& console);

}  // namespace kukka
