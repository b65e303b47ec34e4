// One output's frames (a window's surface, a canvas): what changed since the
// last frame drawn into its pixels, and which of them it must be sent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/display.hpp"
#include "frontends/pixels/pixel_convert.hpp"

namespace kukka::pixels {

// Output pixels a frame changed; every one of them when whole.
struct SentAreas {
    bool whole = false;
    // The changed bands (runs of a text row's changes), what the old cursor covered, the new cursor.
    std::array<Rect, 128> areas{};
    int count = 0;
    // Past the last place, an area joins the last one sent: still sent, in a larger rectangle.
    void add(const Rect& area);
};

class ScreenPainter {
public:
    // The next frame draws the whole output, as when it is new or was lost.
    void redrawAll() { whole_ = true; }

    // Whether a scale that is not whole is drawn sharp (convertAreaSharp) rather than nearest.
    void setSharp(bool sharp) {
        whole_ = whole_ || sharp != sharp_;
        sharp_ = sharp;
    }

    // Draws into output what differs from the frame before: the screen at 4:3
    // with black around it (all black without a screen), the input cursor's
    // underline in the foreground colour when it shows. palette and black are
    // in the output's packing; damage holds every row changed since then.
    SentAreas paint(const Display* screen, const Damage& damage, const PackedPalette& palette, std::uint32_t black,
                    bool cursor, const PixelBuffer& output);

    // The screen's pixels as the output shows them.
    const std::vector<std::uint8_t>& shownPixels() const { return shown_; }

private:
    void drawWhole(const Display* screen, std::uint32_t black, const Rect& viewport, const PixelBuffer& output);
    void drawChanges(const Display& screen, const Damage& damage, const Rect& viewport,
                     const std::optional<Rect>& cursor, const PixelBuffer& output, SentAreas& sent);
    std::vector<Rect> changedBands(const Display& screen, const Damage& damage);

    void convert(const Display& screen, const Rect& viewport, const Rect& area, const PixelBuffer& output) const;

    bool whole_ = true;
    bool sharp_ = false;
    PackedPalette palette_{};
    std::vector<std::uint8_t> shown_;
    std::optional<Rect> cursorDrawn_;  // where the output shows the cursor, in its pixels
    std::uint32_t cursorValue_ = 0;    // and in which packed colour
    std::vector<Rect> bands_;          // the last frame's changed bands, in output pixels
};

}  // namespace kukka::pixels
