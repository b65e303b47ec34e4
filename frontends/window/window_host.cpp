// The window host's life, timers and waiting; events are in window_events.cpp, drawing in window_drawing.cpp.
#include "frontends/window/window_host.hpp"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/cp437.hpp"
#include "frontends/pixels/geometry.hpp"
#include "frontends/window/quiet_stderr.hpp"
#include "frontends/window/window_text.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace kukka::window {

namespace {
constexpr Nanos kBlinkHalfPeriod = std::chrono::milliseconds(533);  // a usual caret rate; each blink is a frame
// While keys are queued, the events are looked at this often: a close or Ctrl+C is seen in time.
constexpr Nanos kPumpGap = std::chrono::milliseconds(5);

}  // namespace

std::unique_ptr<Host> WindowHost::create(const FrontendOptions& options, const FrontendTexts& texts, const CommandLineTexts& said,
                                         std::string& whyNot) {
    auto staleWakeups = std::make_unique<StaleWakeupGuard>();
    // Until the window stands, what SDL, Xlib, Wayland or the sound libraries print is theirs;
    // the reason they give comes back in whyNot.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = fillIn(said.noWindow, {SDL_GetError()});
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost(texts));
    host->staleWakeups_ = std::move(staleWakeups);
    host->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to drivers that show nothing; a window nobody
    // can see would wait for keys for ever. SDL's own SDL_VIDEODRIVER still picks one on purpose.
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        whyNot = std::string(said.noDisplay);
        if (x11 && *x11) whyNot += fillIn(said.displayVariable, {"DISPLAY", x11});
        if (wayland && *wayland) whyNot += fillIn(said.displayVariable, {"WAYLAND_DISPLAY", wayland});
        return nullptr;
    }
    // The window's own buffer, with no OpenGL behind it: most frames change a few
    // cells, and only those are sent. SDL has no such buffer on Wayland, only OpenGL's.
    if (!driver || std::string_view(driver) != "wayland") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const pixels::Size size = pixels::defaultWindowSize({usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    host->window_ = SDL_CreateWindow(cp437ToUtf8(texts.windowTitle).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags);
    if (!host->window_) {
        whyNot = fillIn(said.noWindow, {SDL_GetError()});
        return nullptr;
    }
    SDL_SetWindowMinimumSize(host->window_, 320, 240);
    // Full screen and a freely sized window seldom give a whole scale.
    host->painter_.setSharp(true);
    host->surface_ = SDL_GetWindowSurface(host->window_);
    if (!host->surface_) {
        whyNot = fillIn(said.nothingToDrawWith, {SDL_GetError()});
        return nullptr;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        host->refresh_ = Nanos(1'000'000'000LL / mode.refresh_rate);
    // Pointer motion means nothing here; ignoring it keeps an idle program asleep.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_StartTextInput();
    host->beeper_ = std::make_unique<Beeper>();
    host->lastFrame_ = host->now() - host->refresh_;
    host->render();
    return host;
}

WindowHost::~WindowHost() {
    std::fflush(stdout);
    beeper_.reset();
    if (window_) {
        staleWakeups_->windowGoing(window_);
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    staleWakeups_.reset();
}

void WindowHost::present(const Display& screen, const Damage& damage) {
    screen_ = &screen;
    damage_.merge(damage);
    frameWanted_ = true;
    blinkEpoch_ = now();  // the cursor shows steadily while keys come in
    std::fflush(stdout);
    // Keys already waiting are stamped now, before the coming wait begins: typed ahead.
    pumpEvents();
    serviceTimers();
}

std::optional<KeyEvent> WindowHost::waitEvent(std::optional<Nanos> deadline) {
    for (;;) {
        // Keys already queued are handed over between looks at the events, a flood at the program's pace.
        if (pending_.empty() || now() - lastPump_ >= kPumpGap) {
            pumpEvents();
            serviceTimers();
            lastPump_ = now();
        }
        refillFromPaste();
        if (!pending_.empty()) {
            const KeyEvent key = pending_.front();
            pending_.pop_front();
            return key;
        }
        if (closed_) return KeyEvent::of(KeyEvent::Kind::Close, now());
        const Nanos t = now();
        if (deadline && t >= *deadline) return std::nullopt;
        std::optional<Nanos> wake = nextTimer();
        if (deadline && (!wake || *deadline < *wake)) wake = deadline;
        int timeoutMs = -1;
        if (wake) {
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wake - t).count();
            timeoutMs = static_cast<int>(std::clamp<long long>(ms, 0, 24LL * 3600 * 1000));
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 1) handleEvent(event);
    }
}

bool WindowHost::inputQueued() {
    refillFromPaste();
    return !pending_.empty() || closed_;
}

// Long work asks this: the close button is seen among the events, whatever keys wait.
bool WindowHost::closeRequested() {
    pumpEvents();
    return closed_;
}

void WindowHost::beep() {
    if (beeper_) beeper_->beep(now());
}

void WindowHost::startupText(std::string_view cp437) {
    const std::string utf8 = cp437ToUtf8(cp437);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void WindowHost::startupLineBreak() {
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void WindowHost::programEnding(const Display& screen) {
    screen_ = &screen;
    std::fflush(stdout);
    if (!keepWindowAtEnd(screen, isatty(STDOUT_FILENO) == 1, closed_)) return;
    pumpEvents();
    render();
    // Only a key pressed after the last words appeared lets the window go.
    const Nanos shownAt = now();
    for (;;) {
        const std::optional<KeyEvent> key = waitEvent(std::nullopt);
        if (key && key->at >= shownAt) return;
    }
}

bool WindowHost::cursorShown() {
    if (!screen_ || !screen_->lineInputActive) return false;
    return ((now() - blinkEpoch_) / kBlinkHalfPeriod) % 2 == 0;
}

std::optional<Nanos> WindowHost::nextTimer() {
    std::optional<Nanos> next;
    auto consider = [&next](std::optional<Nanos> t) {
        if (t && (!next || *t < *next)) next = t;
    };
    if (frameWanted_) consider(lastFrame_ + refresh_);
    if (screen_ && screen_->lineInputActive) {
        const auto halves = (now() - blinkEpoch_) / kBlinkHalfPeriod;
        consider(blinkEpoch_ + (halves + 1) * kBlinkHalfPeriod);
    }
    consider(titleResetAt_);
    if (beeper_) consider(beeper_->nextService());
    return next;
}

void WindowHost::serviceTimers() {
    const Nanos t = now();
    if (beeper_) beeper_->service(t);
    if (titleResetAt_ && t >= *titleResetAt_) {
        SDL_SetWindowTitle(window_, cp437ToUtf8(texts_.windowTitle).c_str());
        titleResetAt_.reset();
    }
    if (cursorShown() != cursorWasShown_) frameWanted_ = true;
    if (frameWanted_ && t >= lastFrame_ + refresh_) render();
}

}  // namespace kukka::window

namespace kukka {

// Whether a display is reachable is the loader's question (frontends/window_loader.cpp).
std::unique_ptr<Host> makeModuleWindowHost(const FrontendOptions& options, const FrontendTexts& texts,
                                           const CommandLineTexts& said, std::string& whyNot) {
    // The start-up lines echo to standard output; a reader that went away must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    return window::WindowHost::create(options, texts, said, whyNot);
}

}  // namespace kukka
