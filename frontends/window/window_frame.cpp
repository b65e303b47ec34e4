// The window host's frames: what changed drawn into the window's surface, and only that sent.
#include <SDL.h>

#include <array>

#include "frontends/pixels/frame_convert.hpp"
#include "frontends/pixels/geometry.hpp"
#include "frontends/window/window_host.hpp"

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

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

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
    const Rect vp = pixels::screenViewport({surface_->w, surface_->h});
    updatePalette();
    const std::optional<Rect> newCursor = cursorArea(cursor, vp);

    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    const PixelBuffer buffer{surface_->pixels, surface_->pitch, surface_->format->BytesPerPixel, surface_->w,
                             surface_->h};
    SentAreas sent;
    sent.whole = fullRedraw_;
    Rect band;
    if (fullRedraw_) drawWhole(buffer, vp);
    else if (screen_) band = drawChanges(buffer, vp, newCursor, sent);
    const std::uint32_t cursorValue = screen_ ? palette_[screen_->foreground] : 0;
    drawCursor(newCursor, cursorValue, band, sent);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);

    if (!send(sent)) return false;
    fullRedraw_ = false;
    cursorDrawn_ = newCursor;
    cursorValue_ = cursorValue;
    return true;
}

// The palette in the surface's layout; a changed entry recolours every pixel of it.
void WindowHost::updatePalette() {
    if (screen_ && (fullRedraw_ || damage_.palette || damage_.mode)) {
        const PackedPalette p = packedPalette(surface_->format, screen_->palette);
        if (p != palette_) {
            palette_ = p;
            fullRedraw_ = true;
        }
    }
    if (damage_.mode) fullRedraw_ = true;
}

// Where the input cursor's underline shows in the window, when it shows.
std::optional<Rect> WindowHost::cursorArea(bool cursor, const Rect& viewport) const {
    if (!screen_ || !cursor) return std::nullopt;
    const Display& s = *screen_;
    return pixels::mapToViewport(pixels::cursorRect(s.geometry, s.cursorRow, s.cursorCol),
                                 {s.geometry.width, s.geometry.height}, viewport);
}

// The whole window: the screen at 4:3, black around it (all black before there is a screen).
void WindowHost::drawWhole(const PixelBuffer& buffer, const Rect& viewport) {
    const Uint32 black = SDL_MapRGB(surface_->format, 0, 0, 0);
    if (!screen_ || viewport.width <= 0) {
        SDL_FillRect(surface_, nullptr, black);
        return;
    }
    const int right = viewport.x + viewport.width, bottom = viewport.y + viewport.height;
    const std::array<SDL_Rect, 4> bars{SDL_Rect{0, 0, surface_->w, viewport.y},
                                       SDL_Rect{0, bottom, surface_->w, surface_->h - bottom},
                                       SDL_Rect{0, viewport.y, viewport.x, viewport.height},
                                       SDL_Rect{right, viewport.y, surface_->w - right, viewport.height}};
    SDL_FillRects(surface_, bars.data(), static_cast<int>(bars.size()), black);
    pixels::convertAreaScaled(*screen_, palette_, viewport, viewport, buffer);
    shown_ = screen_->pixels;
}

// The pixels that changed in the rows the console marked, and what a moved or
// hidden cursor covered; gives the changed band, in window pixels.
Rect WindowHost::drawChanges(const PixelBuffer& buffer, const Rect& viewport, const std::optional<Rect>& cursor,
                             SentAreas& sent) {
    // Rows the console marked often change in a few cells only, such as a typed key's.
    const Display& s = *screen_;
    const Rect band =
        pixels::outputArea(s.geometry, pixels::changedPixels(s, shown_, damage_.firstRow, damage_.endRow), viewport);
    if (band.width > 0) {
        pixels::convertAreaScaled(s, palette_, viewport, band, buffer);
        sent.add(band);
    }
    if (cursorDrawn_ && cursorDrawn_ != cursor && !inside(*cursorDrawn_, band)) {
        pixels::convertAreaScaled(s, palette_, viewport, *cursorDrawn_, buffer);
        sent.add(*cursorDrawn_);
    }
    return band;
}

// The underline, where it is new, recoloured or drawn over by the band.
void WindowHost::drawCursor(const std::optional<Rect>& cursor, std::uint32_t value, const Rect& band,
                            SentAreas& sent) {
    if (!cursor) return;
    if (!fullRedraw_ && cursor == cursorDrawn_ && value == cursorValue_ && !overlap(*cursor, band)) return;
    const SDL_Rect r = sdlRect(*cursor);
    SDL_FillRect(surface_, &r, value);
    if (!fullRedraw_ && !inside(*cursor, band)) sent.add(*cursor);
}

// Hands the drawn areas to the window; false when it would not take them.
bool WindowHost::send(const SentAreas& sent) {
    if (sent.whole) return SDL_UpdateWindowSurface(window_) == 0;
    if (sent.count == 0) return true;
    std::array<SDL_Rect, 3> rects{};
    for (int i = 0; i < sent.count; ++i) rects[static_cast<std::size_t>(i)] = sdlRect(sent.areas[static_cast<std::size_t>(i)]);
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), sent.count) == 0;
}

}  // namespace kukka::window
