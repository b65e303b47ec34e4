// SDL wakes its own event wait by sending the window a message on a second X
// connection. One the server has not yet handled when the window is destroyed comes
// back as BadWindow, and Xlib's default handler ends the program with exit 1.
#pragma once

struct SDL_Window;

namespace kukka::window {

// Lets exactly that error pass while it lives; every other X error goes on to the
// handler that was there before. Made before SDL's video starts, so SDL chains to it
// and puts it back when its video stops; ended after that.
class StaleWakeupGuard {
public:
    StaleWakeupGuard();
    ~StaleWakeupGuard();
    StaleWakeupGuard(const StaleWakeupGuard&) = delete;
    StaleWakeupGuard& operator=(const StaleWakeupGuard&) = delete;

    // Just before SDL destroys the window (nothing off X11).
    void windowGoing(SDL_Window* window);
    // The same with the window's X id, for a window made without SDL.
    void windowGoing(unsigned long xWindow);
};

}  // namespace kukka::window
