// Lines drawn one after another, in the order the screens drew them.
#pragma once

#include <span>

#include "console/console.hpp"

namespace kukka {

struct Segment {
    int x1, y1, x2, y2;
};

inline void drawSegments(Console& console, std::span<const Segment> segments) {
    for (const Segment& s : segments) console.drawLine(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace kukka
