// Maps the emulated screen onto terminal cells and works out the layout and the cursor.
#include "frontends/terminal/terminal_layout.hpp"

#include <algorithm>
#include <array>

#include "console/cp437.hpp"
#include "frontends/pixels/geometry.hpp"
#include "texts/text_layout.hpp"

namespace kukka::term {

namespace {
// xterm draws no sixel image larger than this, whatever its window, unless the terminal says
// otherwise; a kitty image is kept to what a large monitor shows.
constexpr PixelSize kSafeSixel{1000, 1000};
constexpr PixelSize kLargestKitty{3840, 2160};
// A reported sixel limit outside these is no real one.
constexpr int kSmallestSixelLimit = 64;
constexpr int kLargestSixelLimit = 8192;
// The picture in symbols has 320 columns of pixels: more cells than that show nothing more.
constexpr int kLargestSymbolCols = 320;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

// The 4:3 picture in symbols: the largest area of the terminal that holds it.
void placeSymbols(TerminalLayout& layout, PixelSize cell) {
    // Columns for the whole height, or the whole width and the rows for it.
    const int colsForHeight = (layout.termRows * cell.height * 4 + 3 * cell.width / 2) / (3 * cell.width);
    layout.cols = std::min({layout.termCols, colsForHeight, kLargestSymbolCols});
    layout.rows = std::min(layout.termRows, (layout.cols * cell.width * 3 + 2 * cell.height) / (4 * cell.height));
    layout.left = (layout.termCols - layout.cols) / 2;
    layout.top = (layout.termRows - layout.rows) / 2;
}

// The 4:3 picture as one image: the largest the terminal shows, in the largest area that holds it.
// Where that leaves too few cells for the text over it, the picture goes in symbols instead.
void placePicture(TerminalLayout& layout, const TerminalCapabilities& caps, const ModeGeometry& g) {
    const bool pixels = (caps.drawing == Drawing::Sixel || caps.drawing == Drawing::Kitty) && caps.cellSize;
    if (!pixels) {
        placeSymbols(layout, caps.cellSize.value_or(PixelSize{1, 2}));
        return;
    }
    const PixelSize cell = *caps.cellSize;
    // A sixel image that touched the last row would scroll the screen when the cursor follows it.
    const int usableRows = caps.drawing == Drawing::Sixel ? layout.termRows - 1 : layout.termRows;
    const PixelSize largest = largestImage(caps);
    const pixels::Rect area = pixels::screenViewport(
        {std::min(layout.termCols * cell.width, largest.width), std::min(usableRows * cell.height, largest.height)});
    const int cols = ceilDiv(area.width, cell.width), rows = ceilDiv(area.height, cell.height);
    if (cols < g.cols || rows < g.rows) {
        placeSymbols(layout, cell);
        return;
    }
    layout.imageWidth = area.width;
    layout.imageHeight = area.height;
    layout.cols = cols;
    layout.rows = rows;
    layout.left = (layout.termCols - layout.cols) / 2;
    // Centred in the whole terminal, as long as a sixel image stays off the last row.
    layout.top = std::min((layout.termRows - layout.rows) / 2, usableRows - layout.rows);
}
}  // namespace

PixelSize largestImage(const TerminalCapabilities& caps) {
    if (caps.drawing == Drawing::Kitty) return kLargestKitty;
    const auto sane = [](int v) { return v >= kSmallestSixelLimit && v <= kLargestSixelLimit; };
    if (caps.sixelLimit && sane(caps.sixelLimit->width) && sane(caps.sixelLimit->height)) return *caps.sixelLimit;
    return kSafeSixel;
}

TerminalLayout terminalLayout(ScreenMode mode, int termCols, int termRows, const TerminalCapabilities& caps) {
    const ModeGeometry g = geometryOf(mode);
    TerminalLayout layout;
    layout.neededCols = g.cols;
    layout.neededRows = g.rows;
    layout.termCols = termCols;
    layout.termRows = termRows;
    layout.textCols = g.cols;
    layout.textRows = g.rows;
    layout.fits = termCols >= layout.neededCols && termRows >= layout.neededRows;
    if (!layout.fits) return layout;
    if (mode == ScreenMode::Vga256) {
        placePicture(layout, caps, g);
        if (layout.cols >= g.cols && layout.rows >= g.rows) return layout;
        // Too small a 4:3 area for the text: the text grid as it is, one cell to one cell.
        layout.imageWidth = layout.imageHeight = 0;
    }
    layout.cols = g.cols;
    layout.rows = g.rows;
    layout.left = (termCols - g.cols) / 2;
    layout.top = (termRows - g.rows) / 2;
    return layout;
}

Rgb8 paletteColour(const Display& screen, int index) {
    const Rgb6 c = screen.palette[static_cast<std::size_t>(index & 0xFF)];
    return {expand6(c.r), expand6(c.g), expand6(c.b)};
}

void composeCells(const Display& screen, const TerminalLayout& layout, ColourDepth depth,
                  const CellGrid& graphics, CellGrid& out) {
    if (out.rows != layout.termRows || out.cols != layout.termCols) out.resize(layout.termRows, layout.termCols);
    // Text cells show glyph colour on colour 0, as the glyph's pixels do.
    const TermColour bg = termColour(paletteColour(screen, 0), depth);
    out.background = bg;
    std::fill(out.cells.begin(), out.cells.end(), TerminalCell{U' ', bg, bg});
    std::array<TermColour, 256> fgOf{};
    std::array<bool, 256> known{};
    auto fgFor = [&](std::uint8_t index) {
        if (!known[index]) {
            fgOf[index] = termColour(paletteColour(screen, index), depth);
            known[index] = true;
        }
        return fgOf[index];
    };
    const int cols = screen.geometry.cols;
    const bool oneToOne = layout.cols == layout.textCols && layout.rows == layout.textRows;
    if (!oneToOne) {
        for (int r = layout.top; r < layout.top + layout.rows; ++r)
            for (int c = layout.left; c < layout.left + layout.cols; ++c) out.at(r, c) = graphics.at(r, c);
    }
    for (int row = 0; row < screen.geometry.rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const Cell& cell = screen.cells[static_cast<std::size_t>(row * cols + col)];
            if (oneToOne) {
                const int r = layout.top + row, c = layout.left + col;
                if (cell.graphics) out.at(r, c) = graphics.at(r, c);
                else if (cell.ch != ' ') out.at(r, c) = {kCp437ToUnicode[cell.ch], fgFor(cell.fg), bg};
                continue;
            }
            // Spread over the picture's area: a character covers its whole span, the picture the rest.
            if (cell.graphics || cell.ch == ' ') continue;
            const int charRow = layout.charRow(row), charCol = layout.colStart(col);
            if (out.at(charRow, charCol).ch == kImageCell) continue;
            const int endRow = std::max(layout.rowStart(row + 1), layout.rowStart(row) + 1);
            const int endCol = std::max(layout.colStart(col + 1), charCol + 1);
            for (int r = layout.rowStart(row); r < endRow; ++r)
                for (int c = charCol; c < endCol; ++c) out.at(r, c) = {U' ', bg, bg};
            out.at(charRow, charCol) = {kCp437ToUnicode[cell.ch], fgFor(cell.fg), bg};
        }
    }
}

CursorWish cursorFor(const Display& screen, const TerminalLayout& layout) {
    CursorWish wish;
    wish.visible = screen.lineInputActive;
    wish.row = layout.charRow(screen.cursorRow - 1) + 1;
    wish.col = layout.colStart(screen.cursorCol - 1) + 1;
    return wish;
}

std::vector<std::string> sizeNotice(const FrontendTexts& texts, const TerminalLayout& layout, int termCols,
                                    int termRows) {
    const std::string text = fillIn(cp437ToUtf8(texts.terminalTooSmall),
                                    {std::to_string(layout.neededCols), std::to_string(layout.neededRows),
                                     std::to_string(termCols), std::to_string(termRows)});
    // Wrapped at blanks, counting characters rather than bytes, so a number is never cut in two;
    // only a word wider than the whole terminal is cut.
    std::vector<std::string> lines(1);
    int lineLength = 0;
    const int width = std::max(1, termCols);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t wordStart = text.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) break;
        std::size_t wordEnd = text.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = text.size();
        std::vector<std::string> chars;
        for (std::size_t j = wordStart; j < wordEnd;) {
            const std::size_t start = j;
            detail::decodeUtf8(text, j);
            chars.push_back(text.substr(start, j - start));
        }
        const int length = static_cast<int>(chars.size());
        if (lineLength > 0 && lineLength + 1 + length > width) {
            lines.emplace_back();
            lineLength = 0;
        }
        if (lineLength > 0) {
            lines.back() += ' ';
            ++lineLength;
        }
        for (const std::string& c : chars) {
            if (lineLength == width) {
                lines.emplace_back();
                lineLength = 0;
            }
            lines.back() += c;
            ++lineLength;
        }
        i = wordEnd;
    }
    if (static_cast<int>(lines.size()) > std::max(1, termRows)) lines.resize(static_cast<std::size_t>(std::max(1, termRows)));
    return lines;
}

}  // namespace kukka::term
