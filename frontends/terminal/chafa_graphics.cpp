// libchafa behind a small interface: symbol cells for line art and pictures, sixel or kitty images.
#include "frontends/terminal/chafa_graphics.hpp"

#include <chafa.h>

#include <vector>

namespace kukka::term {

// Keeps chafa's types out of the header. Each pointer holds one reference, taken in the
// constructor and given back in the destructor.
struct ChafaGraphics::Impl {
    ChafaTermInfo* termInfo = nullptr;
    ChafaSymbolMap* lineArt = nullptr;
    ChafaSymbolMap* picture = nullptr;
};

namespace {
// One RGBA pixel for each screen pixel in rows [firstPixelRow, endPixelRow), looked up in the
// screen's palette and fully opaque. No scaling happens here.
std::vector<guint8> rgbaOf(const Display& screen, int firstPixelRow, int endPixelRow) {
    const int width = screen.geometry.width;
    std::vector<guint8> rgba(static_cast<std::size_t>(width * (endPixelRow - firstPixelRow) * 4));
    std::size_t o = 0;
    for (int y = firstPixelRow; y < endPixelRow; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb8 c = paletteColour(screen, screen.pixel(x, y));
            rgba[o++] = c.r;
            rgba[o++] = c.g;
            rgba[o++] = c.b;
            rgba[o++] = 255;
        }
    }
    return rgba;
}

// The band at exactly 8x8 pixels per terminal cell, so chafa never resamples: blurred
// one-pixel lines would come out as dim, thin symbols. Tall cells keep the pixel of each
// pair of rows that is not colour 0; 40-column cells are doubled in width.
std::vector<guint8> cellSizedRgba(const Display& screen, const TerminalLayout& layout, int firstRow, int endRow) {
    const ModeGeometry& g = screen.geometry;
    const int outWidth = layout.cols * 8;
    const int outHeight = (endRow - firstRow) * 8;
    // Screen rows per output row: 1 for cells 8 pixels high, 2 for cells of 16.
    const int yStep = g.cellHeight / 8;
    std::vector<guint8> rgba(static_cast<std::size_t>(outWidth * outHeight * 4));
    std::size_t o = 0;
    for (int oy = 0; oy < outHeight; ++oy) {
        const int y0 = firstRow * g.cellHeight + oy * yStep;
        for (int ox = 0; ox < outWidth; ++ox) {
            // With a scale of 2, output columns 0 and 1 both read screen column 0.
            const int x = ox / layout.scale;
            std::uint8_t index = screen.pixel(x, y0);
            // The first pixel that is not colour 0 wins. With a step of 2, output row 5 of the
            // first text row reads screen row 10, then row 11 if that was 0, so a line on an odd
            // row is not lost.
            for (int k = 1; k < yStep && index == 0; ++k) index = screen.pixel(x, y0 + k);
            const Rgb8 c = paletteColour(screen, index);
            rgba[o++] = c.r;
            rgba[o++] = c.g;
            rgba[o++] = c.b;
            rgba[o++] = 255;
        }
    }
    return rgba;
}

// Chafa packs a colour as 0xRRGGBB and gives a negative value for a transparent one, which becomes
// black here. 0x336699 gives 51, 102, 153.
Rgb8 unpack(gint packed) {
    const auto p = static_cast<std::uint32_t>(packed < 0 ? 0 : packed);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}
}  // namespace

// Detects the terminal, picks the image protocol and builds both symbol maps once, so the render
// methods only read them. The default database belongs to chafa and is not released, while the
// environment list is a copy that must be freed.
ChafaGraphics::ChafaGraphics() : impl_(new Impl) {
    ChafaTermDb* db = chafa_term_db_get_default();
    gchar** envp = g_get_environ();
    impl_->termInfo = chafa_term_db_detect(db, envp);
    g_strfreev(envp);
    // Images only where the detected terminal itself has them, never from the fallback.
    if (chafa_term_info_have_seq(impl_->termInfo, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
        protocol_ = ImageProtocol::Kitty;
    else if (chafa_term_info_have_seq(impl_->termInfo, CHAFA_TERM_SEQ_BEGIN_SIXELS))
        protocol_ = ImageProtocol::Sixel;
    // chafa prints images with this entry's sequences; the entries of tmux and screen hold
    // no colour sequences at all, so the fallback fills in what the detected entry lacks.
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
    // This must stay below the two protocol tests: it adds to termInfo itself, so afterwards a
    // sequence taken from the fallback would look like one the terminal has.
    chafa_term_info_supplement(impl_->termInfo, fallback);
    chafa_term_info_unref(fallback);

    // Block and border symbols keep one-pixel lines solid (braille dots them); a picture reads
    // better from blocks alone.
    impl_->lineArt = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(impl_->lineArt, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                                             CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER));
    // A wide symbol takes two terminal columns, but the grid holds one character per cell, so one
    // would push the rest of its row out of place.
    chafa_symbol_map_remove_by_tags(impl_->lineArt, CHAFA_SYMBOL_TAG_WIDE);
    impl_->picture = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(impl_->picture, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                                             CHAFA_SYMBOL_TAG_BLOCK));
    chafa_symbol_map_remove_by_tags(impl_->picture, CHAFA_SYMBOL_TAG_WIDE);
}

ChafaGraphics::~ChafaGraphics() {
    chafa_symbol_map_unref(impl_->lineArt);
    chafa_symbol_map_unref(impl_->picture);
    chafa_term_info_unref(impl_->termInfo);
    delete impl_;
}

// Draws the band on a canvas of its own, then copies each cell into the frame. Rows outside
// [firstRow, endRow) are left as they were.
void ChafaGraphics::renderSymbols(const Display& screen, const TerminalLayout& layout, ColourDepth depth,
                                  int firstRow, int endRow, TerminalFrame& graphics) const {
    // An empty band would ask chafa for a canvas without rows.
    if (firstRow >= endRow) return;
    const std::vector<guint8> rgba = cellSizedRgba(screen, layout, firstRow, endRow);

    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, layout.cols, endRow - firstRow);
    // The canvas works in full colour whatever the terminal has; termColour below brings each
    // colour down to depth.
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(
        config, screen.mode == ScreenMode::Vga256 ? impl_->picture : impl_->lineArt);
    // Without preprocessing and dithering the palette's colours reach the symbol matching
    // unchanged, and flat areas stay flat.
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    // The top of chafa's range, spending the most effort on finding the best symbol.
    chafa_canvas_config_set_work_factor(config, 1.0f);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    // The source is exactly 8x8 pixels per cell, and the last argument is the row length in bytes,
    // at 4 per pixel.
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), layout.cols * 8,
                                 (endRow - firstRow) * 8, layout.cols * 8 * 4);
    for (int row = firstRow; row < endRow; ++row) {
        for (int col = 0; col < layout.cols; ++col) {
            gint fg = 0, bg = 0;
            // The canvas counts its rows from 0 and the frame from the top of the terminal, hence
            // row - firstRow.
            chafa_canvas_get_colors_at(canvas, col, row - firstRow, &fg, &bg);
            TerminalCell& cell = graphics.at(row, col);
            cell.ch = chafa_canvas_get_char_at(canvas, col, row - firstRow);
            cell.bg = termColour(unpack(bg), depth);
            // A space shows no foreground. Giving it the background colour makes blank cells that
            // look alike also compare equal.
            cell.fg = cell.ch == U' ' ? cell.bg : termColour(unpack(fg), depth);
        }
    }
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
}

// Hands over the screen at its own size and lets chafa scale it to the cells, unlike
// renderSymbols. Without an image protocol the result is empty.
std::string ChafaGraphics::renderImage(const Display& screen, const TerminalLayout& layout, int cellWidthPx,
                                       int cellHeightPx) const {
    if (protocol_ == ImageProtocol::None) return {};
    const std::vector<guint8> rgba = rgbaOf(screen, 0, screen.geometry.height);
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, layout.cols, layout.rows);
    // Cell size times cell count sets the size of the image in pixels: 80 columns of 10 pixels
    // make it 800 wide.
    chafa_canvas_config_set_cell_geometry(config, cellWidthPx, cellHeightPx);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(
        config, protocol_ == ImageProtocol::Kitty ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), screen.geometry.width,
                                 screen.geometry.height, screen.geometry.width * 4);
    // The escape sequences come from termInfo, so what the constructor detected decides how the
    // image is wrapped.
    GString* printed = chafa_canvas_print(canvas, impl_->termInfo);
    std::string out(printed->str, printed->len);
    // TRUE frees the character data as well, so the bytes must already have been copied into out.
    g_string_free(printed, TRUE);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    return out;
}

}  // namespace kukka::term
