// One image per run of line cells on the 16-colour screen, one for the whole picture.
#include "frontends/terminal/pixel_strategy.hpp"

#include <algorithm>

#include "frontends/terminal/image_encoders.hpp"
#include "frontends/terminal/terminal_sequences.hpp"

namespace kukka::term {

namespace {
// The line images of one screen in pixels at most: the menu is some 200 cells of lines, so this
// is cells of 128x128 and more, which no real font has.
constexpr long long kMostLinePixels = 200LL * 128 * 128;
}  // namespace

// The symbols strategy may be null; drawCells then leaves the grid as it is when images are ruled
// out.
PixelStrategy::PixelStrategy(Drawing protocol, PixelSize cell, int registers, PixelSize largest,
                             std::unique_ptr<GraphicsStrategy> symbols)
    : protocol_(protocol), cell_(cell), registers_(registers), largest_(largest), symbols_(std::move(symbols)) {}

// Both drawCells and images ask this, so for the same screen and layout the marked cells and the
// images sent agree. A 256-colour picture only needs room in the layout. Line cells must fit the
// largest image and together stay within 3,276,800 pixels: at 256x128 per cell that is 100
// graphics cells.
bool PixelStrategy::asImages(const Display& screen, const TerminalLayout& layout) const {
    if (screen.mode == ScreenMode::Vga256) return layout.imageWidth > 0 && layout.imageHeight > 0;
    if (cell_.width > largest_.width || cell_.height > largest_.height) return false;
    long long cells = 0;
    for (const Cell& c : screen.cells) cells += c.graphics ? 1 : 0;
    return cells * cell_.width * cell_.height <= kMostLinePixels;
}

// When images are used, the row range and the all flag play no part: the image cells are marked on
// each call, and the other cells keep what the grid holds.
void PixelStrategy::drawCells(const Display& screen, const TerminalLayout& layout, bool all, int firstRow, int endRow,
                              CellGrid& graphics) {
    if (!asImages(screen, layout)) {
        // Cell by cell in symbols rather than an image the terminal would not show.
        if (symbols_) symbols_->drawCells(screen, layout, all, firstRow, endRow, graphics);
        return;
    }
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

// Builds a byte record of what the images depend on and compares it with the one kept from before.
// A difference replaces the kept record, so a second call with the same screen returns false and
// the caller must act on the first true.
bool PixelStrategy::imagesChanged(const Display& screen) {
    std::vector<std::uint8_t> now;
    now.reserve(screen.pixels.size() / 4);
    now.push_back(static_cast<std::uint8_t>(screen.mode));
    const ModeGeometry& g = screen.geometry;
    bool any = screen.mode == ScreenMode::Vga256;
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            const bool graphics = screen.cells[static_cast<std::size_t>(row * g.cols + col)].graphics;
            // Cells without graphics are recorded too, so the same line pixels moved to another
            // cell give a different record, while changed text alone does not.
            now.push_back(graphics ? 1 : 0);
            if (!graphics || screen.mode == ScreenMode::Vga256) continue;
            any = true;
            for (int y = row * g.cellHeight; y < (row + 1) * g.cellHeight; ++y)
                for (int x = col * g.cellWidth; x < (col + 1) * g.cellWidth; ++x) now.push_back(screen.pixel(x, y));
        }
    }
    if (screen.mode == ScreenMode::Vga256) now.insert(now.end(), screen.pixels.begin(), screen.pixels.end());
    // A new palette recolours an image without changing its pixel indices, so the colours count as
    // well, but only when there is an image.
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

// Kitty images stay in the terminal apart from the text and need a command to go; for the other
// protocol the result is empty.
std::string PixelStrategy::eraseImages() const {
    return protocol_ == Drawing::Kitty ? std::string(seq::kDeleteKittyImages) : std::string();
}

// Takes the image by value because limitColours rewrites its pixels and palette. Kitty output
// skips that step and keeps the full palette.
std::string PixelStrategy::encode(IndexedImage image) const {
    if (protocol_ == Drawing::Kitty) return encodeKitty(image);
    limitColours(image, registers_);
    return encodeSixel(image);
}

// Puts a cursor move before each image, so the images do not depend on where the last one left the
// cursor. The result is empty when asImages refuses, since drawCells has then turned to symbols.
std::string PixelStrategy::images(const Display& screen, const TerminalLayout& layout) {
    std::string out;
    const ModeGeometry& g = screen.geometry;
    if (!asImages(screen, layout)) return out;
    if (screen.mode == ScreenMode::Vga256) {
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
            // No image wider than the terminal shows: a long run goes as several.
            const int most = std::max(1, largest_.width / cell_.width);
            // With room for 10 cells in an image, 25 graphics cells side by side go as 10, 10 and
            // 5.
            int end = col + 1;
            while (end < g.cols && end - col < most && graphicsAt(end)) ++end;
            seq::appendMoveTo(out, layout.top + row, layout.left + col);
            const PixelRect source{col * g.cellWidth, row * g.cellHeight, (end - col) * g.cellWidth, g.cellHeight};
            // Source and output both span whole cells, so neighbouring images line up at cell
            // edges. Lines are kept because a terminal cell smaller than the screen's could
            // otherwise lose a line one pixel wide.
            out += encode(scaleNearest(screen, source, (end - col) * cell_.width, cell_.height, true));
            col = end;
        }
    }
    return out;
}

}  // namespace kukka::term
