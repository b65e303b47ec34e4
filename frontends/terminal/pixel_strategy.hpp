// Graphics as exact pixel images (sixel or kitty): the 16-colour screen's line cells and the whole picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/terminal/graphics_strategy.hpp"
#include "frontends/terminal/pixel_image.hpp"

namespace kukka::term {

class PixelStrategy : public GraphicsStrategy {
public:
    // `cell` is the terminal's cell in pixels; `registers` how many colours a sixel image may use;
    // `largest` the largest image the terminal shows. Where images cannot show a screen (cells
    // larger than an image may be, or too many pixels for one screen), `symbols` draws it.
    PixelStrategy(Drawing protocol, PixelSize cell, int registers, PixelSize largest = {1000, 1000},
                  std::unique_ptr<GraphicsStrategy> symbols = nullptr);

    void drawCells(const Display& screen, const TerminalLayout& layout, bool all, int firstRow, int endRow,
                   CellGrid& graphics) override;
    bool imagesChanged(const Display& screen) override;
    std::string eraseImages() const override;
    std::string images(const Display& screen, const TerminalLayout& layout) override;

private:
    std::string encode(IndexedImage image) const;
    bool asImages(const Display& screen, const TerminalLayout& layout) const;

    Drawing protocol_;
    PixelSize cell_;
    int registers_;
    PixelSize largest_;
    std::unique_ptr<GraphicsStrategy> symbols_;
    // What the images shown were made of: mode, graphics cells, pixels, palette.
    std::vector<std::uint8_t> shown_;
};

}  // namespace kukka::term
