// The line input's cursor drawn into the cells, as the window draws it: a blinking underline in the
// input's colour, so every terminal shows the same whatever its own cursor looks like.
#pragma once

#include <optional>

#include "console/host.hpp"
#include "frontends/terminal/terminal_layout.hpp"

namespace kukka::term {

class CursorBlink {
public:
    static constexpr Nanos kHalfPeriod = std::chrono::milliseconds(533);  // the window's rate

    // Keys coming in keep the cursor shown steadily.
    void restart(Nanos now) { epoch_ = now; }
    bool shown(Nanos now) const { return ((now - epoch_) / kHalfPeriod) % 2 == 0; }
    Nanos nextChange(Nanos now) const { return epoch_ + ((now - epoch_) / kHalfPeriod + 1) * kHalfPeriod; }

private:
    Nanos epoch_{0};
};

// Puts the underline into the grid cell `where` points at, over a text cell only.
void drawInputCursor(const Display& screen, const CursorWish& where, ColourDepth depth, CellGrid& grid);

}  // namespace kukka::term
