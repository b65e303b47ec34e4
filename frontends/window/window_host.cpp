// The window host's life, frames and waiting; events are in window_events.cpp.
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
#include "frontends/window/window_geometry.hpp"
#include "frontends/window/window_text.hpp"

namespace kukka::window {

namespace {
constexpr Nanos kBlinkHalfPeriod = std::chrono::milliseconds(533);  // a usual caret rate; each blink is a frame

// OpenGL drawn by the CPU spends more on each of our small frames than SDL's own
// software renderer, with a thread per core besides.
bool rendersOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    const std::string_view rendererName(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (rendererName.find(soft) != std::string_view::npos) return true;
    return false;
}
}  // namespace

std::unique_ptr<Host> WindowHost::create(const FrontendOptions& options, std::string& whyNot) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost());
    host->videoStarted_ = true;

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const Size size = defaultWindowSize({usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made for OpenGL from the start: a renderer that needs it would otherwise make a new window.
    host->window_ = SDL_CreateWindow("Kukkaviisari", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags | SDL_WINDOW_OPENGL);
    if (!host->window_)
        host->window_ = SDL_CreateWindow("Kukkaviisari", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         size.width, size.height, flags);
    if (!host->window_) {
        whyNot = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(host->window_, 320, 240);
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
    if (host->renderer_ && rendersOnCpu(host->renderer_)) {
        SDL_DestroyRenderer(host->renderer_);
        host->renderer_ = nullptr;
    }
    if (!host->renderer_) {
        // Into the window system's own buffer, not through the CPU-drawn OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!host->renderer_) {
        whyNot = std::string("no renderer for the window: ") + SDL_GetError();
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
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

Nanos WindowHost::now() {
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

void WindowHost::present(const Screen& screen, const Damage& damage) {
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

void WindowHost::programEnding(const Screen& screen) {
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
        SDL_SetWindowTitle(window_, "Kukkaviisari");
        titleResetAt_.reset();
    }
    if (cursorShown() != cursorWasShown_) frameWanted_ = true;
    if (frameWanted_ && t >= lastFrame_ + refresh_) render();
}

bool WindowHost::ensureTexture() {
    const ModeGeometry& g = screen_->geometry;
    if (texture_ && textureWidth_ == g.width && textureHeight_ == g.height) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, g.width, g.height);
    textureWidth_ = texture_ ? g.width : 0;
    textureHeight_ = texture_ ? g.height : 0;
    fullConvert_ = true;
    return texture_ != nullptr;
}

void WindowHost::render() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const bool cursor = cursorShown();
    if (screen_ && ensureTexture()) {
        const Screen& s = *screen_;
        const int height = s.geometry.height;
        if (damage_.palette || fullConvert_) {
            const ArgbPalette p = argbPalette(s.palette);
            if (p != palette_) {
                palette_ = p;
                fullConvert_ = true;  // every pixel of a changed entry changes with it
            }
        }
        if (damage_.mode) fullConvert_ = true;
        const int first = fullConvert_ ? 0 : std::clamp(damage_.firstRow, 0, height);
        const int end = fullConvert_ ? height : std::clamp(damage_.endRow, 0, height);
        if (first < end) {
            const SDL_Rect rows{0, first, s.geometry.width, end - first};
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) == 0) {
                convertRows(s, palette_, first, end, pixels, pitch);
                SDL_UnlockTexture(texture_);
            }
        }
        damage_ = Damage{};
        fullConvert_ = false;

        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const Rect vp = screenViewport({outW, outH});
        const SDL_Rect dst{vp.x, vp.y, vp.width, vp.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        if (cursor) {
            const Rect c = mapToViewport(cursorRect(s.geometry, s.cursorRow, s.cursorCol),
                                         {s.geometry.width, s.geometry.height}, vp);
            const std::uint32_t argb = palette_[s.foreground];
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                                   static_cast<Uint8>(argb), 255);
            const SDL_Rect r{c.x, c.y, c.width, c.height};
            SDL_RenderFillRect(renderer_, &r);
        }
    }
    SDL_RenderPresent(renderer_);
    lastFrame_ = now();
    frameWanted_ = false;
    cursorWasShown_ = cursor;
}

}  // namespace kukka::window

namespace kukka {

bool displayReachable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Host> makeWindowHost(const FrontendOptions& options, std::string& whyNot) {
    // The start-up lines echo to standard output; a reader that went away must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    return window::WindowHost::create(options, whyNot);
}

}  // namespace kukka
