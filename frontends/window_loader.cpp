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

namespace kukka {

bool displayReachable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Host> makeWindowHost(const FrontendOptions& options, const FrontendTexts& texts, std::string& whyNot) {
    // Only from the executable's own place: never a path from the environment or the current folder.
    std::error_code error;
    const std::filesystem::path self = executablePath(error);
    if (error) {
        whyNot = "cannot find the program's own folder: " + error.message();
        return nullptr;
    }
    const std::filesystem::path module = findWindowModule(self);
    // A cut or foreign file would crash inside dlopen; it is reported like a missing one.
    std::string broken;
    if (!elfFileComplete(module.string(), broken)) {
        whyNot = "cannot load the window frontend: " + broken;
        return nullptr;
    }
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        whyNot = std::string("cannot load the window frontend: ") + (why ? why : module.string());
        return nullptr;
    }
    auto create = reinterpret_cast<KukkaCreateWindowHost>(::dlsym(handle, kWindowModuleEntry));
    if (!create) {
        whyNot = "the window frontend " + module.string() + " has no entry point";
        return nullptr;
    }
    // The module stays loaded for the rest of the process: the host's code lives there.
    return std::unique_ptr<Host>(create(&options, &texts, &whyNot));
}

}  // namespace kukka
