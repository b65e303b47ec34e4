// The ways graphics reach a terminal, one strategy each, chosen from what the terminal can do.
#pragma once

#include <memory>
#include <string>

#include "console/display.hpp"
#include "frontends/terminal/terminal_capabilities.hpp"
#include "frontends/terminal/terminal_layout.hpp"

namespace kukka::term {

class GraphicsStrategy {
public:
    virtual ~GraphicsStrategy() = default;

    // Fills `graphics` (a grid of the terminal's size) where the layout shows graphics: the
    // screen's graphics cells, or the picture's whole area. With `all` false only the text rows
    // [firstRow, endRow) of the screen changed.
    virtual void drawCells(const Display& screen, const TerminalLayout& layout, bool all, int firstRow, int endRow,
                           CellGrid& graphics) = 0;

    // Pixel images go over the cells marked kImageCell. When they changed, the terminal is
    // cleared of the old ones and images() gives every new one.
    virtual bool imagesChanged(const Display&) { return false; }
    virtual std::string eraseImages() const { return {}; }
    virtual std::string images(const Display&, const TerminalLayout&) { return {}; }
};

// Symbols where the terminal shows no images (and for any the detection does not trust).
std::unique_ptr<GraphicsStrategy> makeGraphicsStrategy(const TerminalCapabilities& caps);

}  // namespace kukka::term
