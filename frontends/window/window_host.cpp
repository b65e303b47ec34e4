// The window host's life, frames and waiting; events are in window_events.cpp.
#include "frontends/window/window_host.hpp"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/cp437.hpp"
#include "frontends/pixels/geometry.hpp"
#include "frontends/window/window_text.hpp"
#include "texts/texts.hpp"

namespace kukka::window {

using pixels::PackedPalette;
using pixels::PixelBuffer;
using pixels::Rect;
using pixels::Size;

namespace {
constexpr Nanos kBlinkHalfPeriod = std::chrono::milliseconds(533);  // a usual caret rate; each blink is a frame

// Every palette entry as the surface's pixels hold it, whatever their layout.
PackedPalette packedPalette(const SDL_PixelFormat* format, const std::array<Rgb6, 256>& palette) {
    PackedPalette out{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        out[i] = SDL_MapRGB(format, expand6(palette[i].r), expand6(palette[i].g), expand6(palette[i].b));
    return out;
}

SDL_Rect sdlRect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

std::unique_ptr<Host> WindowHost::create(const FrontendOptions& options, std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost());
    host->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to drivers that show nothing; a window nobody
    // can see would wait for keys for ever. SDL's own SDL_VIDEODRIVER still picks one on purpose.
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        whyNot = "no display to open a window on";
        return nullptr;
    }
    // The window's own buffer, with no OpenGL behind it: most frames change a few
    // cells, and only those are sent. SDL has no such buffer on Wayland, only OpenGL's.
    if (!driver || std::string_view(driver) != "wayland") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const Size size = pixels::defaultWindowSize({usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    host->window_ = SDL_CreateWindow(cp437ToUtf8(texts().frontends.windowTitle).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags);
    if (!host->window_) {
        whyNot = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(host->window_, 320, 240);
    host->surface_ = SDL_GetWindowSurface(host->window_);
    if (!host->surface_) {
        whyNot = std::string("nothing to draw the window with: ") + SDL_GetError();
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
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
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
        pumpEvents();
        serviceTimers();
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
        SDL_SetWindowTitle(window_, cp437ToUtf8(texts().frontends.windowTitle).c_str());
        titleResetAt_.reset();
    }
    if (cursorShown() != cursorWasShown_) frameWanted_ = true;
    if (frameWanted_ && t >= lastFrame_ + refresh_) render();
}

void WindowHost::redrawAll() {
    fullRedraw_ = true;
    frameWanted_ = true;
}

void WindowHost::render() {
    const bool cursor = cursorShown();
    // SDL drops a window's surface when it sees the window resized, which may be
    // before that event reaches us: the update fails, and a new surface is drawn.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!surface_) {
            surface_ = SDL_GetWindowSurface(window_);
            fullRedraw_ = true;
            if (!surface_) break;
        }
        if (drawFrame(cursor)) break;
        surface_ = nullptr;
    }
    damage_ = Damage{};
    lastFrame_ = now();
    frameWanted_ = false;
    cursorWasShown_ = cursor;
}

// Draws what changed into the surface and sends only that to the window; false
// when the window would not take it.
bool WindowHost::drawFrame(bool cursor) {
    SDL_Surface* surface = surface_;
    const Rect vp = pixels::screenViewport({surface->w, surface->h});
    if (screen_ && (fullRedraw_ || damage_.palette || damage_.mode)) {
        const PackedPalette p = packedPalette(surface->format, screen_->palette);
        if (p != palette_) {
            palette_ = p;
            fullRedraw_ = true;  // every pixel of a changed entry changes with it
        }
    }
    if (damage_.mode) fullRedraw_ = true;
    std::optional<Rect> newCursor;
    if (screen_ && cursor) {
        const Display& s = *screen_;
        newCursor = pixels::mapToViewport(pixels::cursorRect(s.geometry, s.cursorRow, s.cursorCol),
                                  {s.geometry.width, s.geometry.height}, vp);
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const PixelBuffer buffer{surface->pixels, surface->pitch, surface->format->BytesPerPixel, surface->w,
                             surface->h};
    std::array<SDL_Rect, 3> sent{};
    int count = 0;
    Rect band;
    if (fullRedraw_) {
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        if (screen_ && vp.width > 0) {
            const int right = vp.x + vp.width, bottom = vp.y + vp.height;
            const std::array<SDL_Rect, 4> bars{SDL_Rect{0, 0, surface->w, vp.y},
                                               SDL_Rect{0, bottom, surface->w, surface->h - bottom},
                                               SDL_Rect{0, vp.y, vp.x, vp.height},
                                               SDL_Rect{right, vp.y, surface->w - right, vp.height}};
            SDL_FillRects(surface, bars.data(), static_cast<int>(bars.size()), black);
            pixels::convertAreaScaled(*screen_, palette_, vp, vp, buffer);
            shown_ = screen_->pixels;
        } else {
            SDL_FillRect(surface, nullptr, black);
        }
    } else if (screen_) {
        // Rows the console marked often change in a few cells only, such as a typed key's.
        const Display& s = *screen_;
        band = pixels::outputArea(s.geometry, pixels::changedPixels(s, shown_, damage_.firstRow, damage_.endRow), vp);
        if (band.width > 0) {
            pixels::convertAreaScaled(s, palette_, vp, band, buffer);
            sent[count++] = sdlRect(band);
        }
        // The cursor moved or went out: what it covered comes back.
        if (cursorDrawn_ && cursorDrawn_ != newCursor && !inside(*cursorDrawn_, band)) {
            pixels::convertAreaScaled(*screen_, palette_, vp, *cursorDrawn_, buffer);
            sent[count++] = sdlRect(*cursorDrawn_);
        }
    }
    const std::uint32_t cursorValue = screen_ ? palette_[screen_->foreground] : 0;
    if (newCursor &&
        (fullRedraw_ || newCursor != cursorDrawn_ || cursorValue != cursorValue_ || overlap(*newCursor, band))) {
        const SDL_Rect r = sdlRect(*newCursor);
        SDL_FillRect(surface, &r, cursorValue);
        if (!fullRedraw_ && !inside(*newCursor, band)) sent[count++] = r;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

    int result = 0;
    if (fullRedraw_) {
        result = SDL_UpdateWindowSurface(window_);
    } else if (count > 0) {
        result = SDL_UpdateWindowSurfaceRects(window_, sent.data(), count);
    }
    if (result != 0) return false;
    fullRedraw_ = false;
    cursorDrawn_ = newCursor;
    cursorValue_ = cursorValue;
    return true;
}

}  // namespace kukka::window

namespace kukka {

// Whether a display is reachable is the loader's question (frontends/window_loader.cpp).
std::unique_ptr<Host> makeModuleWindowHost(const FrontendOptions& options, std::string& whyNot) {
    // The start-up lines echo to standard output; a reader that went away must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    return window::WindowHost::create(options, whyNot);
}

}  // namespace kukka
