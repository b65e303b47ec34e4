// Graphics as characters: line pieces for the 16-colour screen's figures, block symbols for the picture.
#pragma once

#include "frontends/terminal/graphics_strategy.hpp"

namespace kukka::term {

class SymbolStrategy : public GraphicsStrategy {
public:
    explicit SymbolStrategy(ColourDepth depth);
    ~SymbolStrategy() override;
    SymbolStrategy(const SymbolStrategy&) = delete;
    SymbolStrategy& operator=(const SymbolStrategy&) = delete;

    void drawCells(const Display& screen, const TerminalLayout& layout, bool all, int firstRow, int endRow,
                   CellGrid& graphics) override;

private:
    void drawLines(const Display& screen, const TerminalLayout& layout, int firstRow, int endRow,
                   CellGrid& graphics) const;
    void drawPicture(const Display& screen, const TerminalLayout& layout, CellGrid& graphics) const;

    ColourDepth depth_;
    struct Chafa;
    Chafa* chafa_;
};

}  // namespace kukka::term
