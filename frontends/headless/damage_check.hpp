// Holds the console to its damage record: what changed between presents lies inside the damage.
#pragma once

#include <stdexcept>
#include <string>

#include "console/display.hpp"

namespace kukka {

// A present changed a pixel, a text cell, the palette or the mode that its damage left out:
// a window or terminal that redraws only the damage would go on showing the old one.
struct DamageMissed : std::logic_error {
    explicit DamageMissed(const std::string& what) : std::logic_error(what) {}
};

// Keeps what the last present showed. A pixel may change only in a damaged row; a cell
// only when one of its pixel rows is damaged (a terminal redraws whole cell rows); the
// palette only with the palette flag; mode and size only with the mode flag, which
// covers everything.
class DamageCheck {
public:
    // Throws DamageMissed, saying the first thing left out, or takes the screen as shown.
    void present(const Display& screen, const Damage& damage);

private:
    bool shown_ = false;
    Display last_;
};

}  // namespace kukka
