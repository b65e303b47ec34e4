// Checks that a shared object is whole before it is mapped: a cut file mapped by dlopen dies of SIGBUS.
#pragma once

#include <string>

#include "texts/texts.hpp"

namespace kukka {

// True when the file is an ELF object of this machine whose headers, segments and
// sections all lie within it; otherwise false with the reason, told in `said`, in whyNot.
bool elfFileComplete(const std::string& path, const CommandLineTexts& said, std::string& whyNot);

}  // namespace kukka
