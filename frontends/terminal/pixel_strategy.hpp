// Graphics as exact pixel images (sixel or kitty): the 16-colour screen's line cells and the whole picture.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/terminal/graphics_strategy.hpp"
#include "frontends/terminal/pixel_image.hpp"

namespace kukka::term {

class PixelStrategy : public GraphicsStrategy {
public:
    // `cell` is the terminal's cell in pixels; `registers` how many colours a sixel image may use.
    PixelStrategy(Drawing protocol, PixelSize cell, int registers);

    void drawCells(const Display& screen, const TerminalLayout& layout, bool all, int firstRow, int endRow,
                   CellGrid& graphics) override;
    bool imagesChanged(const Display& screen) override;
    std::string eraseImages() const override;
    std::string images(const Display& screen, const TerminalLayout& layout) override;

private:
    std::string encode(IndexedImage image) const;

    Drawing protocol_;
    PixelSize cell_;
    int registers_;
    // What the images shown were made of: mode, graphics cells, pixels, palette.
    std::vector<std::uint8_t> shown_;
};

}  // namespace kukka::term
