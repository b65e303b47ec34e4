// A wakeup message still unread by the X server when the window is destroyed: the
// guard forgives exactly its BadWindow, every other error reaches the handler before it.
// Runs on an X server of its own (with_display.py).
// Google Test first: Xlib's macros (None, Bool) would rename its names.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <string>
#include <vector>

#include "frontends/window/stale_wakeup.hpp"

namespace kukka::window {
namespace {

struct SeenError {
    int code;
    int request;
    unsigned long resource;
};
std::vector<SeenError> passedOn;  // what the guard handed to the handler before it

int recordError(Display*, XErrorEvent* error) {
    passedOn.push_back({error->error_code, error->request_code, error->resourceid});
    return 0;
}

// The second connection stands for SDL's own: its request stays in Xlib's buffer
// until the window is gone, which under load is how the server happens to order them.
void queueWakeup(Display* other, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(other, "KUKKA_TEST_WAKEUP", False);
    event.xclient.format = 8;
    XSendEvent(other, window, False, NoEventMask, &event);
}

class StaleWakeupTest : public ::testing::Test {
protected:
    void SetUp() override {
        passedOn.clear();
        earlier_ = XSetErrorHandler(recordError);
        other_ = XOpenDisplay(nullptr);
        ASSERT_NE(other_, nullptr) << "no X display";
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
        XSetErrorHandler(earlier_);
    }
    XErrorHandler earlier_ = nullptr;
    Display* other_ = nullptr;
};

struct StaleCase {
    const char* name;
    bool named;       // the guard was told the window goes
    bool mapRequest;  // another request than the wakeup fails on the gone window
    bool passed;      // the error reaches the earlier handler
};

class StaleWakeupCases : public StaleWakeupTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleWakeupCases, OnlyTheWakeupToTheGoneWindowIsForgiven) {
    const StaleCase& c = GetParam();
    Display* own = XOpenDisplay(nullptr);
    ASSERT_NE(own, nullptr);
    {
        StaleWakeupGuard guard;
        const Window window = XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 10, 10, 0, 0, 0);
        XSync(own, False);
        if (c.mapRequest) XMapWindow(other_, window);
        else queueWakeup(other_, window);
        if (c.named) guard.windowGoing(static_cast<unsigned long>(window));
        XDestroyWindow(own, window);
        XSync(own, False);
        XSync(other_, False);  // the server reads the request only now
        ASSERT_EQ(passedOn.size(), c.passed ? 1U : 0U);
        if (c.passed) {
            EXPECT_EQ(passedOn[0].code, BadWindow);
            EXPECT_EQ(passedOn[0].request, c.mapRequest ? X_MapWindow : X_SendEvent);
            EXPECT_EQ(passedOn[0].resource, window);
        }
    }
    XCloseDisplay(own);
}

INSTANTIATE_TEST_SUITE_P(, StaleWakeupCases,
                         ::testing::Values(StaleCase{"TheWakeupToTheGoneWindow", true, false, false},
                                           StaleCase{"AWakeupToAWindowNotNamed", false, false, true},
                                           StaleCase{"AnotherRequestToTheGoneWindow", true, true, true}),
                         [](const ::testing::TestParamInfo<StaleCase>& each) { return std::string(each.param.name); });

// SDL puts back the handler it found when its video stops, and closes its own
// connection, where the wakeup waits, only then: the guard must be that handler.
TEST_F(StaleWakeupTest, HoldsThroughSdlsOwnShutdown) {
    ASSERT_EQ(SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"), SDL_TRUE);
    {
        StaleWakeupGuard guard;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* window = SDL_CreateWindow("stale", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Window xWindow = 0;
        {
            // The X id as another client finds it: the child of the root with its title.
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            XQueryTree(other_, DefaultRootWindow(other_), &root, &parent, &children, &count);
            for (unsigned int i = 0; i < count; ++i) {
                char* name = nullptr;
                if (XFetchName(other_, children[i], &name) && name) {
                    if (std::string(name) == "stale") xWindow = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        ASSERT_NE(xWindow, 0U);
        queueWakeup(other_, xWindow);
        guard.windowGoing(window);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        XSync(other_, False);
        EXPECT_TRUE(passedOn.empty());
        // And an error of another kind still goes on.
        XMapWindow(other_, xWindow);
        XSync(other_, False);
        ASSERT_EQ(passedOn.size(), 1U);
        EXPECT_EQ(passedOn[0].request, X_MapWindow);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace kukka::window
