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

// Unchanged columns that split a text row's changes in two: apart by fewer, one
// rectangle is cheaper to draw and send than two.
constexpr int kRunGap = 32;

bool insideAny(const Rect& inner, const std::vector<Rect>& areas) {
    for (const Rect& a : areas)
        if (inside(inner, a)) return true;
    return false;
}

bool overlapsAny(const Rect& r, const std::vector<Rect>& areas) {
    for (const Rect& a : areas)
        if (overlap(r, a)) return true;
    return false;
}
}  // namespace

void SentAreas::add(const Rect& area) {
    if (count < static_cast<int>(areas.size())) {
        areas[static_cast<std::size_t>(count++)] = area;
        return;
    }
    Rect& last = areas.back();
    const int x0 = std::min(last.x, area.x), y0 = std::min(last.y, area.y);
    const int x1 = std::max(last.x + last.width, area.x + area.width);
    const int y1 = std::max(last.y + last.height, area.y + area.height);
    last = {x0, y0, x1 - x0, y1 - y0};
}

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
    bands_.clear();
    if (whole_) drawWhole(screen, black, vp, output);
    else if (screen) drawChanges(*screen, damage, vp, newCursor, output, sent);

    // The underline, where it is new, recoloured or drawn over by a band.
    if (newCursor &&
        (whole_ || newCursor != cursorDrawn_ || value != cursorValue_ || overlapsAny(*newCursor, bands_))) {
        fillArea(*newCursor, value, output);
        if (!whole_ && !insideAny(*newCursor, bands_)) sent.add(*newCursor);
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

// The changed pixels of the damaged rows, a text row's height at a time and
// in runs along it: a new screen changes in few of its cells, and what lies
// between them is neither drawn nor sent. Runs above each other as wide as
// each other are one band.
std::vector<Rect> ScreenPainter::changedBands(const Display& screen, const Damage& damage) {
    std::vector<Rect> bands;
    const int first = std::clamp(damage.firstRow, 0, screen.geometry.height);
    const int end = std::clamp(damage.endRow, 0, screen.geometry.height);
    if (shown_.size() != screen.pixels.size()) {
        // Nothing to compare with: every damaged row counts as changed.
        const Rect all = changedPixels(screen, shown_, first, end);
        if (all.width > 0) bands.push_back(all);
        return bands;
    }
    const int strip = std::max(1, screen.geometry.cellHeight);
    std::vector<Rect> runs;
    for (int y = first; y < end;) {
        const int next = std::min(end, (y / strip + 1) * strip);
        runs.clear();
        changedRuns(screen, shown_, y, next, kRunGap, runs);
        y = next;
        for (const Rect& r : runs) {
            // The band just above, as wide and touching this one, grows down.
            auto above = std::find_if(bands.begin(), bands.end(), [&](const Rect& b) {
                return b.x == r.x && b.width == r.width && b.y + b.height == r.y;
            });
            if (above != bands.end()) above->height += r.height;
            else bands.push_back(r);
        }
    }
    return bands;
}

// The pixels that changed in the damaged rows, and what a moved or hidden
// cursor covered; the changed bands, in output pixels, are kept in bands_.
void ScreenPainter::drawChanges(const Display& screen, const Damage& damage, const Rect& viewport,
                                const std::optional<Rect>& cursor, const PixelBuffer& output, SentAreas& sent) {
    // Filtered pixels beside the changed ones mix them in too.
    const int mx = sharp_ && sharpAxis(screen.geometry.width, viewport.width) ? 2 : 0;
    const int my = sharp_ && sharpAxis(screen.geometry.height, viewport.height) ? 2 : 0;
    for (const Rect& native : changedBands(screen, damage)) {
        Rect band = outputArea(screen.geometry, native, viewport);
        if (band.width <= 0) continue;
        const int x0 = std::max(band.x - mx, viewport.x), y0 = std::max(band.y - my, viewport.y);
        const int x1 = std::min(band.x + band.width + mx, viewport.x + viewport.width);
        const int y1 = std::min(band.y + band.height + my, viewport.y + viewport.height);
        band = {x0, y0, x1 - x0, y1 - y0};
        convert(screen, viewport, band, output);
        sent.add(band);
        bands_.push_back(band);
    }
    if (cursorDrawn_ && cursorDrawn_ != cursor && !insideAny(*cursorDrawn_, bands_)) {
        convert(screen, viewport, *cursorDrawn_, output);
        sent.add(*cursorDrawn_);
    }
}

void ScreenPainter::convert(const Display& screen, const Rect& viewport, const Rect& area,
                            const PixelBuffer& output) const {
    if (sharp_) convertAreaSharp(screen, palette_, viewport, area, output);
    else convertAreaScaled(screen, palette_, viewport, area, output);
}

}  // namespace kukka::pixels
