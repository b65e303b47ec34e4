// The entry of the window frontend when it is loaded as a module by the executable.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frontends/frontend.hpp"
#include "frontends/window_module_entry.hpp"

namespace {
// Without a display SDL falls back to drivers that show nothing; a window nobody
// can see would wait for keys for ever. SDL's own SDL_VIDEODRIVER still picks one on purpose.
bool onARealDisplay(std::string& whyNot) {
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        whyNot = "no display to open a window on";
        return false;
    }
    return true;
}
}  // namespace

extern "C" kukka::Host* kukkaCreateWindowHost(const kukka::FrontendOptions* options, std::string* whyNot) {
    // The probe's reference on the video subsystem keeps it up until the host has its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *whyNot = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    kukka::Host* host = nullptr;
    if (onARealDisplay(*whyNot)) host = kukka::makeWindowHost(*options, *whyNot).release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return host;
}
