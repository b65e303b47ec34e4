// Checks that a shared object is whole before it is mapped: a cut file mapped by dlopen dies of SIGBUS.
#pragma once

#include <string>

namespace kukka {

// True when the file is an ELF object of this machine whose headers, segments and
// sections all lie within it; otherwise false with the reason in whyNot.
bool elfFileComplete(const std::string& path, std::string& whyNot);

}  // namespace kukka
