// Starts the window frontend from its module, only when a window is wanted.
#pragma once

#include <memory>
#include <string>

#include "console/host.hpp"
#include "frontends/frontend_options.hpp"
#include "texts/texts.hpp"

namespace kukka {

bool displayReachable();
// nullptr with the reason in whyNot when no window can open. `texts` are the chosen language's;
// the host keeps a reference to them.
std::unique_ptr<Host> makeWindowHost(const FrontendOptions& options, const FrontendTexts& texts, const CommandLineTexts& said,
                                     std::string& whyNot);

}  // namespace kukka
