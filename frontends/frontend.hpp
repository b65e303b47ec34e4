// How main starts a frontend; each returns nullptr with a reason when it cannot start.
#pragma once

#include <memory>
#include <string>

#include "console/host.hpp"

namespace kukka {

struct FrontendOptions {
    bool fullscreen = false;
};

// Opens /dev/null on any of descriptors 0-2 that is closed.
void openMissingStandardStreams();

bool displayReachable();
std::unique_ptr<Host> makeWindowHost(const FrontendOptions& options, std::string& whyNot);
std::unique_ptr<Host> makeTerminalHost(const FrontendOptions& options, std::string& whyNot);

}  // namespace kukka
