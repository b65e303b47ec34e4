// Placeholder until the SDL2 window frontend lands.
#include "frontends/frontend.hpp"

namespace kukka {
bool displayReachable() { return false; }
std::unique_ptr<Host> makeWindowHost(const FrontendOptions&, std::string& whyNot) {
    whyNot = "the window frontend is not built yet";
    return nullptr;
}
}  // namespace kukka
