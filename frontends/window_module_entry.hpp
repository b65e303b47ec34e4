// The one symbol the window module exports, shared by the module and its loader.
#pragma once

#include <string>

#include "console/host.hpp"
#include "frontends/frontend_options.hpp"
#include "texts/texts.hpp"

// The window module's file, beside the executable.
inline constexpr const char* kWindowModuleFile = "kukkaviisari-window.so";
inline constexpr const char* kWindowModuleEntry = "kukkaCreateWindowHost";

extern "C" {
// A new window host, owned by the caller; nullptr with the reason, told in `said`, in whyNot. The
// module has no catalogue of its own: the texts are the executable's, for as long as the host lives.
kukka::Host* kukkaCreateWindowHost(const kukka::FrontendOptions* options, const kukka::FrontendTexts* texts,
                                   const kukka::CommandLineTexts* said, std::string* whyNot);
using KukkaCreateWindowHost = kukka::Host* (*)(const kukka::FrontendOptions*, const kukka::FrontendTexts*,
                                               const kukka::CommandLineTexts*, std::string*);
}
