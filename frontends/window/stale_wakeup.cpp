// The X error handler that forgives a wakeup aimed at the window already destroyed.
#include "frontends/window/stale_wakeup.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace kukka::window {

namespace {
XErrorHandler previousHandler = nullptr;
// Xlib reports errors on whichever thread reads the connection.
std::atomic<unsigned long> goneWindow{0};

int onXError(Display* display, XErrorEvent* error) {
    const unsigned long gone = goneWindow.load();
    // The message only woke a wait that is over; nothing is lost with it.
    if (gone != 0 && error->error_code == BadWindow && error->request_code == X_SendEvent &&
        error->resourceid == gone)
        return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}
}  // namespace

StaleWakeupGuard::StaleWakeupGuard() {
    goneWindow = 0;
    previousHandler = XSetErrorHandler(onXError);
}

StaleWakeupGuard::~StaleWakeupGuard() {
    XSetErrorHandler(previousHandler);
    previousHandler = nullptr;
    goneWindow = 0;
}

void StaleWakeupGuard::windowGoing(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        windowGoing(static_cast<unsigned long>(info.info.x11.window));
}

void StaleWakeupGuard::windowGoing(unsigned long xWindow) { goneWindow = xWindow; }

}  // namespace kukka::window
