// Placeholder until the terminal frontend lands.
#include "frontends/frontend.hpp"

namespace kukka {
std::unique_ptr<Host> makeTerminalHost(const FrontendOptions&, std::string& whyNot) {
    whyNot = "the terminal frontend is not built yet";
    return nullptr;
}
}  // namespace kukka
