// Picks the frontend the command line asks for, falling back from the window to the terminal in automatic mode.
#pragma once

#include <memory>
#include <string>

#include "app/options.hpp"
#include "console/host.hpp"
#include "texts/texts.hpp"

namespace kukka {

// nullptr with every reason, told in `said`, in whyNot when no frontend can start; the host shows `texts`.
std::unique_ptr<Host> chooseHost(FrontendChoice choice, const FrontendOptions& options, const FrontendTexts& texts,
                                 const CommandLineTexts& said, std::string& whyNot);

}  // namespace kukka
