// The window host's frames: the painter draws into the window's surface, and
// only what it changed is sent.
#include <SDL.h>

#include <algorithm>
#include <array>

#include "frontends/window/window_host.hpp"

// After the host's own headers: Xlib's macros (None, Bool) would rename their words.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace kukka::window {

using pixels::PackedPalette;
using pixels::PixelBuffer;
using pixels::Rect;

namespace {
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
}  // namespace

// Every change of the window's size or state comes this way, so the X server is
// asked for the window's size then, not at every frame.
void WindowHost::redrawAll() {
    painter_.redrawAll();
    frameWanted_ = true;
    shownAsked_ = false;
}

void WindowHost::render() {
    const bool cursor = cursorShown();
    // SDL drops a window's surface when it sees the window resized, which may be
    // before that event reaches us: the update fails, and a new surface is drawn.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!surface_) {
            surface_ = SDL_GetWindowSurface(window_);
            painter_.redrawAll();
            shownAsked_ = false;
            if (!surface_) break;
        }
        if (paintSurface(cursor)) break;
        painter_.redrawAll();
        surface_ = nullptr;
    }
    damage_ = Damage{};
    lastFrame_ = now();
    frameWanted_ = false;
    cursorWasShown_ = cursor;
}

// The part of the surface the window shows. SDL sizes the surface for a full
// screen it asked for, but with no window manager to grant it the X window
// keeps its size, and only its own area of the surface is seen.
pixels::Size WindowHost::shownSize() const {
    pixels::Size size{surface_->w, surface_->h};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return size;
    XWindowAttributes real{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real) == 0) return size;
    return {std::min(size.width, real.width), std::min(size.height, real.height)};
}

// Draws what changed into the surface and sends only that to the window; false
// when the window would not take it.
bool WindowHost::paintSurface(bool cursor) {
    const PackedPalette palette = screen_ ? packedPalette(surface_->format, screen_->palette) : PackedPalette{};
    const std::uint32_t black = SDL_MapRGB(surface_->format, 0, 0, 0);
    if (!shownAsked_) {
        const pixels::Size shown = shownSize();
        if (!(shown == drawnSize_)) painter_.redrawAll();
        drawnSize_ = shown;
        shownAsked_ = true;
    }
    const pixels::Size shown = drawnSize_;
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    const PixelBuffer buffer{surface_->pixels, surface_->pitch, surface_->format->BytesPerPixel, shown.width,
                             shown.height};
    const pixels::SentAreas sent = painter_.paint(screen_, damage_, palette, black, cursor, buffer);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return send(sent);
}

// Hands the drawn areas to the window; false when it would not take them.
bool WindowHost::send(const pixels::SentAreas& sent) {
    if (sent.whole) return SDL_UpdateWindowSurface(window_) == 0;
    if (sent.count == 0) return true;
    std::array<SDL_Rect, std::tuple_size_v<decltype(sent.areas)>> rects{};
    for (int i = 0; i < sent.count; ++i) rects[static_cast<std::size_t>(i)] = sdlRect(sent.areas[static_cast<std::size_t>(i)]);
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), sent.count) == 0;
}

}  // namespace kukka::window
