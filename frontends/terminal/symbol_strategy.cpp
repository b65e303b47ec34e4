// Line cells from the line pixels themselves; the picture through libchafa, which picks its symbols well.
#include "frontends/terminal/symbol_strategy.hpp"

#include <chafa.h>

#include <algorithm>
#include <vector>

#include "frontends/terminal/line_symbols.hpp"
#include "frontends/terminal/pixel_strategy.hpp"

namespace kukka::term {

struct SymbolStrategy::Chafa {
    ChafaSymbolMap* picture = nullptr;
};

namespace {
Rgb8 unpack(gint packed) {
    const auto p = static_cast<std::uint32_t>(packed < 0 ? 0 : packed);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}
}  // namespace

SymbolStrategy::SymbolStrategy(ColourDepth depth) : depth_(depth), chafa_(new Chafa) {
    // A picture of a few thousand cells is no work for a pool of threads: they would only cost.
    chafa_set_n_threads(1);
    // Blocks alone: braille and the like dot a picture.
    chafa_->picture = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(chafa_->picture, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                                             CHAFA_SYMBOL_TAG_BLOCK));
    chafa_symbol_map_remove_by_tags(chafa_->picture, CHAFA_SYMBOL_TAG_WIDE);
}

SymbolStrategy::~SymbolStrategy() {
    chafa_symbol_map_unref(chafa_->picture);
    delete chafa_;
}

void SymbolStrategy::drawCells(const Display& screen, const TerminalLayout& layout, bool all, int firstRow, int endRow,
                               CellGrid& graphics) {
    if (graphics.rows != layout.termRows || graphics.cols != layout.termCols) {
        graphics.resize(layout.termRows, layout.termCols);
        all = true;
    }
    if (all) {
        firstRow = 0;
        endRow = screen.geometry.rows;
    }
    if (firstRow >= endRow) return;
    if (screen.mode == ScreenMode::Vga256) drawPicture(screen, layout, graphics);
    else drawLines(screen, layout, firstRow, endRow, graphics);
}

void SymbolStrategy::drawLines(const Display& screen, const TerminalLayout& layout, int firstRow, int endRow,
                               CellGrid& graphics) const {
    const ModeGeometry& g = screen.geometry;
    const TermColour bg = termColour(paletteColour(screen, 0), depth_);
    // A line next to changed rows may join them differently now.
    firstRow = std::max(0, firstRow - 1);
    endRow = std::min(g.rows, endRow + 1);
    const LineSymbols pieces(screen);
    for (int row = firstRow; row < endRow; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            if (!screen.cells[static_cast<std::size_t>(row * g.cols + col)].graphics) continue;
            const LineSymbol s = pieces.at(row, col);
            graphics.at(layout.top + row, layout.left + col) =
                s.ch == U' ' ? TerminalCell{U' ', bg, bg}
                             : TerminalCell{s.ch, termColour(paletteColour(screen, s.colour), depth_), bg};
        }
    }
}

void SymbolStrategy::drawPicture(const Display& screen, const TerminalLayout& layout, CellGrid& graphics) const {
    const ModeGeometry& g = screen.geometry;
    // chafa looks at 8x8 pixels a cell: it gets them as the screen's own pixels, each output
    // pixel the screen pixel under its centre, so it never blurs the picture before choosing.
    const int width = layout.cols * 8, height = layout.rows * 8;
    std::vector<guint8> rgba(static_cast<std::size_t>(width * height * 4));
    // Text cells are written as characters over the picture: their glyphs are left out of it.
    const Rgb8 background = paletteColour(screen, 0);
    std::size_t o = 0;
    for (int oy = 0; oy < height; ++oy) {
        const int y = static_cast<int>((2LL * oy + 1) * g.height / (2LL * height));
        const Cell* cells = &screen.cells[static_cast<std::size_t>(y / g.cellHeight * g.cols)];
        for (int ox = 0; ox < width; ++ox) {
            const int x = static_cast<int>((2LL * ox + 1) * g.width / (2LL * width));
            const Rgb8 c = cells[x / g.cellWidth].graphics ? paletteColour(screen, screen.pixel(x, y)) : background;
            rgba[o++] = c.r;
            rgba[o++] = c.g;
            rgba[o++] = c.b;
            rgba[o++] = 255;
        }
    }
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, layout.cols, layout.rows);
    // With 256 colours chafa picks each cell's pair from the 240 that do not follow the theme,
    // knowing which it may use, rather than having its choice rounded afterwards.
    const bool indexed = depth_ == ColourDepth::Indexed256;
    chafa_canvas_config_set_canvas_mode(config, indexed ? CHAFA_CANVAS_MODE_INDEXED_240 : CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, chafa_->picture);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_work_factor(config, 1.0f);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height, width * 4);
    for (int row = 0; row < layout.rows; ++row) {
        for (int col = 0; col < layout.cols; ++col) {
            gint fg = 0, bg = 0;
            TerminalCell& cell = graphics.at(layout.top + row, layout.left + col);
            cell.ch = chafa_canvas_get_char_at(canvas, col, row);
            if (indexed) {
                chafa_canvas_get_raw_colors_at(canvas, col, row, &fg, &bg);
                cell.bg = kIndexedFlag | static_cast<TermColour>(std::clamp(bg, 16, 255));
                cell.fg = cell.ch == U' ' ? cell.bg : kIndexedFlag | static_cast<TermColour>(std::clamp(fg, 16, 255));
                continue;
            }
            chafa_canvas_get_colors_at(canvas, col, row, &fg, &bg);
            cell.bg = termColour(unpack(bg), depth_);
            cell.fg = cell.ch == U' ' ? cell.bg : termColour(unpack(fg), depth_);
        }
    }
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
}

std::unique_ptr<GraphicsStrategy> makeGraphicsStrategy(const TerminalCapabilities& caps) {
    if ((caps.drawing == Drawing::Sixel || caps.drawing == Drawing::Kitty) && caps.cellSize)
        return std::make_unique<PixelStrategy>(caps.drawing, *caps.cellSize, caps.colourRegisters, largestImage(caps),
                                               std::make_unique<SymbolStrategy>(caps.depth));
    return std::make_unique<SymbolStrategy>(caps.depth);
}

}  // namespace kukka::term
