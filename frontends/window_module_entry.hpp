// The one symbol the window module exports, shared by the module and its loader.
#pragma once

#include <string>

#include "console/host.hpp"
#include "frontends/frontend_options.hpp"

// The window module's file, beside the executable.
inline constexpr const char* kWindowModuleFile = "kukkaviisari-window.so";
inline constexpr const char* kWindowModuleEntry = "kukkaCreateWindowHost";

extern "C" {
// A new window host, owned by the caller; nullptr with the reason in whyNot.
kukka::Host* kukkaCreateWindowHost(const kukka::FrontendOptions* options, std::string* whyNot);
using KukkaCreateWindowHost = kukka::Host* (*)(const kukka::FrontendOptions*, std::string*);
}
