// Loads the window frontend only when a window is wanted, so a terminal run
// does not pay for SDL and the libraries behind it.
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

#include "frontends/elf_check.hpp"
#include "frontends/window_loader.hpp"
#include "frontends/install_layout.hpp"
#include "frontends/window_module_entry.hpp"
#include "texts/text_layout.hpp"

namespace kukka {

bool displayReachable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Host> makeWindowHost(const FrontendOptions& options, const FrontendTexts& texts, const CommandLineTexts& said,
                                     std::string& whyNot) {
    // Only from the executable's own place: never a path from the environment or the current folder.
    std::error_code error;
    const std::filesystem::path self = executablePath(error);
    if (error) {
        whyNot = fillIn(said.noOwnFolder, {error.message()});
        return nullptr;
    }
    const std::filesystem::path module = findWindowModule(self);
    // A cut or foreign file would crash inside dlopen; it is reported like a missing one.
    std::string broken;
    if (!elfFileComplete(module.string(), said, broken)) {
        whyNot = fillIn(said.windowNotLoaded, {broken});
        return nullptr;
    }
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        whyNot = fillIn(said.windowNotLoaded, {why ? std::string(why) : module.string()});
        return nullptr;
    }
    auto create = reinterpret_cast<KukkaCreateWindowHost>(::dlsym(handle, kWindowModuleEntry));
    if (!create) {
        whyNot = fillIn(said.windowNoEntry, {module.string()});
        return nullptr;
    }
    // The module stays loaded for the rest of the process: the host's code lives there.
    return std::unique_ptr<Host>(create(&options, &texts, &said, &whyNot));
}

}  // namespace kukka
