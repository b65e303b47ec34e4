// Where the emulated screen lands in an output (a window, a canvas): 4:3, centred, black around it.
#pragma once

#include "console/screen_mode.hpp"

namespace kukka::pixels {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// The window's first size: the largest whole multiple of 640x480 within 90 % of
// the usable display; a display too small even for one gets the largest 4:3 size
// that fits there.
Size defaultWindowSize(Size usableDisplay);

// The 4:3 area of an output (its pixels), centred; empty for an empty output.
Rect screenViewport(Size output);

// The largest whole number of output pixels each of `native` pixels can take
// along a span of `span` output pixels; 0 when the span is smaller than native.
int wholeScale(int native, int span);

// A rectangle of the emulated screen's pixels as it shows inside the viewport.
Rect mapToViewport(const Rect& native, Size nativeSize, const Rect& viewport);

// The underline of the input cursor in the text cell at row, col (1-based), in
// the emulated screen's pixels.
Rect cursorRect(const ModeGeometry& geometry, int row, int col);

}  // namespace kukka::pixels
