// Placeholder until the program lands: ends at once.
#include "app/program.hpp"

namespace kukka {
void runKukkaviisari(Console& console) { console.endProgram(); }
}  // namespace kukka
