// The entry of the window frontend when it is loaded as a module by the executable.
#include <memory>
#include <string>

#include "frontends/window/window_host.hpp"
#include "frontends/window_module_entry.hpp"

extern "C" __attribute__((visibility("default"))) kukka::Host* kukkaCreateWindowHost(const kukka::FrontendOptions* options,
                                                                                        const kukka::FrontendTexts* texts,
                                                                                        const kukka::CommandLineTexts* said,
                                                                                        std::string* whyNot) {
    return kukka::makeModuleWindowHost(*options, *texts, *said, *whyNot).release();
}
