// Modes, the text cursor, printing with its wrap and scroll rules.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "console/font.hpp"

namespace kukka {

namespace {

// Each glyph row byte spread to eight pixel masks, so a row is drawn without a branch per pixel.
using RowMask = std::array<std::uint8_t, 8>;
// Bit 7 is the leftmost pixel: 0xC0 gives two masks of 0xFF followed by six of 0. ANDing a mask
// with a colour yields that colour or 0.
constexpr std::array<RowMask, 256> makeRowMasks() {
    std::array<RowMask, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
    return masks;
}
constexpr std::array<RowMask, 256> kRowMasks = makeRowMasks();

}  // namespace

Console::Console(Host& host) : host_(host) {
    screen_.mode = ScreenMode::StartupText;
    screen_.geometry = geometryOf(ScreenMode::StartupText);
    screen_.pixels.assign(static_cast<std::size_t>(screen_.geometry.width * screen_.geometry.height), 0);
    screen_.cells.assign(static_cast<std::size_t>(screen_.geometry.cols * screen_.geometry.rows), Cell{});
    screen_.palette = defaultVga256Palette();
    screen_.foreground = 7;
    // The first present must carry the mode and palette, since the host has seen neither yet.
    damage_.mode = true;
    damage_.palette = true;
}

void Console::setMode(ScreenMode mode) {
    // Setting the current mode again changes nothing: text, cursor and palette stay. Code that
    // wants an empty screen has to call cls.
    if (mode == screen_.mode) return;
    screen_.mode = mode;
    screen_.geometry = geometryOf(mode);
    screen_.pixels.assign(static_cast<std::size_t>(screen_.geometry.width * screen_.geometry.height), 0);
    screen_.cells.assign(static_cast<std::size_t>(screen_.geometry.cols * screen_.geometry.rows), Cell{});
    screen_.graphics.clear();
    // Both VGA modes start from the default DAC; its first 16 entries are the standard colours.
    screen_.palette = defaultVga256Palette();
    screen_.cursorRow = 1;
    screen_.cursorCol = 1;
    screen_.foreground = mode == ScreenMode::StartupText ? 7 : 15;
    pendingWrap_ = false;
    // Rows marked so far belong to the old frame height, so they are dropped and the whole new
    // frame is marked instead.
    damage_ = Damage{};
    damage_.mode = true;
    damage_.palette = true;
    markRows(0, screen_.geometry.height);
}

// Clears every row, including the last one, which scrolling leaves alone. Mode, palette and
// foreground are kept.
void Console::cls() {
    std::fill(screen_.pixels.begin(), screen_.pixels.end(), std::uint8_t{0});
    std::fill(screen_.cells.begin(), screen_.cells.end(), Cell{});
    screen_.graphics.clear();
    screen_.cursorRow = 1;
    screen_.cursorCol = 1;
    pendingWrap_ = false;
    markRows(0, screen_.geometry.height);
}

void Console::color(int colour) {
    // Out of range colours go to the nearest limit: 20 becomes 15 in a 16-colour mode. Only later
    // drawing is affected.
    const int limit = screen_.mode == ScreenMode::Vga256 ? 255 : 15;
    screen_.foreground = static_cast<std::uint8_t>(std::clamp(colour, 0, limit));
}

void Console::locate(int row, int col) {
    // Positions are 1-based and clamped. The last screen row can be reached this way although it
    // lies below the scrolling viewport.
    screen_.cursorRow = std::clamp(row, 1, screen_.geometry.rows);
    screen_.cursorCol = std::clamp(col, 1, screen_.geometry.cols);
    pendingWrap_ = false;
}

int Console::columnsLeft() const {
    // The cursor's own column counts as free, so column 80 of 80 leaves 1, or 0 once that column
    // is filled and a wrap is pending.
    return pendingWrap_ ? 0 : screen_.geometry.cols - screen_.cursorCol + 1;
}

void Console::printInline(std::string_view text) {
    if (text.empty()) return;
    // Text that doesn't fit moves to the next row as a whole: at column 75 of 80 six characters
    // fit and seven move. From column 1 moving would not help, so longer text is split by putChar.
    if (screen_.cursorCol != 1 && static_cast<int>(text.size()) > columnsLeft()) lineBreak();
    for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void Console::printLine(std::string_view text) {
    printInline(text);
    // If the text filled the row exactly, this break uses up the pending wrap, so no blank row
    // follows.
    lineBreak();
}

void Console::printNumber(std::int32_t value) {
    std::string text = value < 0 ? "-" : " ";
    // Widened before negating, because -2147483648 has no positive counterpart in 32 bits. 5
    // prints as " 5 " and -5 as "-5 ".
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    text += std::to_string(magnitude);
    text += ' ';
    printInline(text);
}

void Console::putChar(std::uint8_t ch) {
    // The wrap is put off until another character arrives, so filling the last column of the
    // bottom row does not scroll by itself.
    if (pendingWrap_) lineBreak();
    drawGlyph(screen_.cursorRow, screen_.cursorCol, ch);
    if (screen_.mode == ScreenMode::StartupText) {
        const char c = static_cast<char>(ch);
        // The view points at a local variable and is valid only during this call.
        host_.startupText(std::string_view(&c, 1));
    }
    if (screen_.cursorCol == screen_.geometry.cols) pendingWrap_ = true;
    else ++screen_.cursorCol;
}

void Console::drawGlyph(int row, int col, std::uint8_t ch) {
    const ModeGeometry& g = screen_.geometry;
    Cell& cell = screen_.cells[static_cast<std::size_t>((row - 1) * g.cols + (col - 1))];
    // Text replaces whatever was in the cell, so the graphics flag is cleared too; the glyph's
    // background pixels become 0.
    cell = Cell{ch, screen_.foreground, false};
    const Font& font = g.cellHeight == 8 ? Font::vga8() : Font::vga16();
    const std::uint8_t* rows = font.glyph(ch);
    const int x0 = (col - 1) * g.cellWidth;
    const int y0 = (row - 1) * g.cellHeight;
    // Locals, so the pixel stores cannot be taken to change them.
    const std::uint8_t foreground = screen_.foreground;
    const int height = g.cellHeight, width = g.width;
    // Row and column are 1-based and must be on the screen, as nothing is checked here. With 8x16
    // cells, row 2 column 3 starts at pixel (16, 16).
    std::uint8_t* line = screen_.pixels.data() + static_cast<std::size_t>(y0 * width + x0);
    for (int y = 0; y < height; ++y, line += width) {
        const RowMask& mask = kRowMasks[rows[y]];
        for (int x = 0; x < 8; ++x) line[x] = static_cast<std::uint8_t>(mask[x] & foreground);
    }
    markRows(y0, y0 + g.cellHeight);
}

void Console::lineBreak() {
    if (screen_.mode == ScreenMode::StartupText) host_.startupLineBreak();
    pendingWrap_ = false;
    screen_.cursorCol = 1;
    const int bottom = screen_.geometry.rows - 1;  // last row of the viewport
    // The viewport ends one row above the last screen row. With 30 rows, a break on row 29 scrolls
    // and stays there; a break on row 30, reached through locate, goes back to 29 and scrolls as
    // well.
    if (screen_.cursorRow >= bottom) {
        screen_.cursorRow = bottom;
        scrollViewport();
    } else {
        ++screen_.cursorRow;
    }
}

void Console::scrollViewport() {
    const ModeGeometry& g = screen_.geometry;
    const int viewportRows = g.rows - 1;
    const std::size_t rowPixels = static_cast<std::size_t>(g.width * g.cellHeight);
    std::uint8_t* px = screen_.pixels.data();
    // Source and target overlap, hence memmove. With 30 rows, rows 2 to 29 move to 1 to 28, row 29
    // is cleared and row 30 is untouched.
    std::memmove(px, px + rowPixels, rowPixels * static_cast<std::size_t>(viewportRows - 1));
    std::fill(px + rowPixels * static_cast<std::size_t>(viewportRows - 1),
              px + rowPixels * static_cast<std::size_t>(viewportRows), std::uint8_t{0});
    auto cellsBegin = screen_.cells.begin();
    // Cells move with their pixels, so characters, colours and graphics flags still match the
    // picture. Moving forward is correct for this overlap because the target starts before the
    // source.
    std::move(cellsBegin + g.cols, cellsBegin + g.cols * viewportRows, cellsBegin);
    std::fill(cellsBegin + g.cols * (viewportRows - 1), cellsBegin + g.cols * viewportRows, Cell{});
    // Every viewport row has changed, so all are marked, not just the new blank one.
    markRows(0, viewportRows * g.cellHeight);
}

}  // namespace kukka
