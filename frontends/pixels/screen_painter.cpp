// An output's frames: only what changed drawn, and only that sent.
#include "frontends/pixels/screen_painter.hpp"

#include <algorithm>

namespace kukka::pixels {

namespace {
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

SentAreas ScreenPainter::paint(const Display* screen, const Damage& damage, const PackedPalette& palette,
                              std::uint32_t black, bool cursor, const PixelBuffer& output) {
    // A changed entry recolours every pixel of it.
    if (screen && palette != palette_) {
        palette_ = palette;
        whole_ = true;
    }
    if (damage.mode) whole_ = true;

    const Rect vp = screenViewport({output.width, output.height});
    std::optional<Rect> newCursor;
    if (screen && cursor)
        newCursor = mapToViewport(cursorRect(screen->geometry, screen->cursorRow, screen->cursorCol),
                                  {screen->geometry.width, screen->geometry.height}, vp);
    const std::uint32_t value = screen ? palette_[screen->foreground] : 0;

    SentAreas sent;
    sent.whole = whole_;
    Rect band;
    if (whole_) drawWhole(screen, black, vp, output);
    else if (screen) band = drawChanges(*screen, damage, vp, newCursor, output, sent);

    // The underline, where it is new, recoloured or drawn over by the band.
    if (newCursor && (whole_ || newCursor != cursorDrawn_ || value != cursorValue_ || overlap(*newCursor, band))) {
        fillArea(*newCursor, value, output);
        if (!whole_ && !inside(*newCursor, band)) sent.add(*newCursor);
    }
    whole_ = false;
    cursorDrawn_ = newCursor;
    cursorValue_ = value;
    return sent;
}

// The screen at 4:3 over the viewport, black around it.
void ScreenPainter::drawWhole(const Display* screen, std::uint32_t black, const Rect& viewport,
                             const PixelBuffer& output) {
    if (!screen || viewport.width <= 0) {
        fillArea({0, 0, output.width, output.height}, black, output);
        return;
    }
    const int right = viewport.x + viewport.width, bottom = viewport.y + viewport.height;
    fillArea({0, 0, output.width, viewport.y}, black, output);
    fillArea({0, bottom, output.width, output.height - bottom}, black, output);
    fillArea({0, viewport.y, viewport.x, viewport.height}, black, output);
    fillArea({right, viewport.y, output.width - right, viewport.height}, black, output);
    convert(*screen, viewport, viewport, output);
    shown_ = screen->pixels;
}

// The pixels that changed in the damaged rows, and what a moved or hidden
// cursor covered; gives the changed band, in output pixels.
Rect ScreenPainter::drawChanges(const Display& screen, const Damage& damage, const Rect& viewport,
                               const std::optional<Rect>& cursor, const PixelBuffer& output, SentAreas& sent) {
    // Damaged rows often change in a few cells only, such as a typed key's.
    Rect band =
        outputArea(screen.geometry, changedPixels(screen, shown_, damage.firstRow, damage.endRow), viewport);
    if (band.width > 0 && sharp_) {
        // Filtered pixels beside the changed ones mix them in too.
        const int mx = sharpAxis(screen.geometry.width, viewport.width) ? 2 : 0;
        const int my = sharpAxis(screen.geometry.height, viewport.height) ? 2 : 0;
        const int x0 = std::max(band.x - mx, viewport.x), y0 = std::max(band.y - my, viewport.y);
        const int x1 = std::min(band.x + band.width + mx, viewport.x + viewport.width);
        const int y1 = std::min(band.y + band.height + my, viewport.y + viewport.height);
        band = {x0, y0, x1 - x0, y1 - y0};
    }
    if (band.width > 0) {
        convert(screen, viewport, band, output);
        sent.add(band);
    }
    if (cursorDrawn_ && cursorDrawn_ != cursor && !inside(*cursorDrawn_, band)) {
        convert(screen, viewport, *cursorDrawn_, output);
        sent.add(*cursorDrawn_);
    }
    return band;
}

void ScreenPainter::convert(const Display& screen, const Rect& viewport, const Rect& area,
                            const PixelBuffer& output) const {
    if (sharp_) convertAreaSharp(screen, palette_, viewport, area, output);
    else convertAreaScaled(screen, palette_, viewport, area, output);
}

}  // namespace kukka::pixels
