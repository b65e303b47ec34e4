// The end-of-program signal: thrown by endProgram, caught only in main.
#pragma once

namespace kukka {

struct ProgramEnd {
    int exitCode = 0;
};

}  // namespace kukka
