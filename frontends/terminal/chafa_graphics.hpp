// Graphics cells and the 256-colour picture drawn by libchafa from the screen's pixels.
#pragma once

#include <string>

#include "console/display.hpp"
#include "frontends/terminal/terminal_frame.hpp"

namespace kukka::term {

enum class ImageProtocol { None, Sixel, Kitty };

class ChafaGraphics {
public:
    // Looks at the environment for what the terminal can show.
    ChafaGraphics();
    ~ChafaGraphics();
    ChafaGraphics(const ChafaGraphics&) = delete;
    ChafaGraphics& operator=(const ChafaGraphics&) = delete;

    ImageProtocol imageProtocol() const { return protocol_; }

    // Symbols and colours for terminal rows [firstRow, endRow) of `graphics`, from the
    // pixels under them; `layout.scale` terminal columns per screen column.
    void renderSymbols(const Display& screen, const TerminalLayout& layout, ColourDepth depth, int firstRow,
                       int endRow, TerminalFrame& graphics) const;

    // The whole screen as one image over the layout's cells, for the terminal's image protocol.
    std::string renderImage(const Display& screen, const TerminalLayout& layout, int cellWidthPx,
                            int cellHeightPx) const;

private:
    struct Impl;
    Impl* impl_;
    ImageProtocol protocol_ = ImageProtocol::None;
};

}  // namespace kukka::term
