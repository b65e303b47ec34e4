// One image per run of line cells on the 16-colour screen, one for the whole picture.
#include "frontends/terminal/pixel_strategy.hpp"

#include <algorithm>

#include "frontends/terminal/image_encoders.hpp"
#include "frontends/terminal/terminal_sequences.hpp"

namespace kukka::term {

PixelStrategy::PixelStrategy(Drawing protocol, PixelSize cell, int registers)
    : protocol_(protocol), cell_(cell), registers_(registers) {}

void PixelStrategy::drawCells(const Display& screen, const TerminalLayout& layout, bool, int, int,
                              CellGrid& graphics) {
    if (graphics.rows != layout.termRows || graphics.cols != layout.termCols)
        graphics.resize(layout.termRows, layout.termCols);
    const TerminalCell image{kImageCell, 0, 0};
    if (screen.mode == ScreenMode::Vga256) {
        for (int r = layout.top; r < layout.top + layout.rows; ++r)
            for (int c = layout.left; c < layout.left + layout.cols; ++c) graphics.at(r, c) = image;
        return;
    }
    const ModeGeometry& g = screen.geometry;
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.cols; ++col)
            if (screen.cells[static_cast<std::size_t>(row * g.cols + col)].graphics)
                graphics.at(layout.top + row, layout.left + col) = image;
}

bool PixelStrategy::imagesChanged(const Display& screen) {
    std::vector<std::uint8_t> now;
    now.reserve(screen.pixels.size() / 4);
    now.push_back(static_cast<std::uint8_t>(screen.mode));
    const ModeGeometry& g = screen.geometry;
    bool any = screen.mode == ScreenMode::Vga256;
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            const bool graphics = screen.cells[static_cast<std::size_t>(row * g.cols + col)].graphics;
            now.push_back(graphics ? 1 : 0);
            if (!graphics || screen.mode == ScreenMode::Vga256) continue;
            any = true;
            for (int y = row * g.cellHeight; y < (row + 1) * g.cellHeight; ++y)
                for (int x = col * g.cellWidth; x < (col + 1) * g.cellWidth; ++x) now.push_back(screen.pixel(x, y));
        }
    }
    if (screen.mode == ScreenMode::Vga256) now.insert(now.end(), screen.pixels.begin(), screen.pixels.end());
    if (any) {
        for (const Rgb6& c : screen.palette) {
            now.push_back(c.r);
            now.push_back(c.g);
            now.push_back(c.b);
        }
    }
    if (now == shown_) return false;
    shown_ = std::move(now);
    return true;
}

std::string PixelStrategy::eraseImages() const {
    return protocol_ == Drawing::Kitty ? std::string(seq::kDeleteKittyImages) : std::string();
}

std::string PixelStrategy::encode(IndexedImage image) const {
    if (protocol_ == Drawing::Kitty) return encodeKitty(image);
    limitColours(image, registers_);
    return encodeSixel(image);
}

std::string PixelStrategy::images(const Display& screen, const TerminalLayout& layout) {
    std::string out;
    const ModeGeometry& g = screen.geometry;
    if (screen.mode == ScreenMode::Vga256) {
        if (layout.imageWidth <= 0 || layout.imageHeight <= 0) return out;
        seq::appendMoveTo(out, layout.top, layout.left);
        out += encode(scaleNearest(screen, {0, 0, g.width, g.height}, layout.imageWidth, layout.imageHeight));
        return out;
    }
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols;) {
            auto graphicsAt = [&](int c) { return screen.cells[static_cast<std::size_t>(row * g.cols + c)].graphics; };
            if (!graphicsAt(col)) {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < g.cols && graphicsAt(end)) ++end;
            seq::appendMoveTo(out, layout.top + row, layout.left + col);
            const PixelRect source{col * g.cellWidth, row * g.cellHeight, (end - col) * g.cellWidth, g.cellHeight};
            out += encode(scaleNearest(screen, source, (end - col) * cell_.width, cell_.height, true));
            col = end;
        }
    }
    return out;
}

}  // namespace kukka::term
