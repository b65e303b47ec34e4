// What the emulated display shows: indexed pixels, the palette and the text grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_id.hpp"
#include "console/screen_mode.hpp"

namespace kukka {

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;  // 0..63 each
    bool operator==(const Rgb6&) const = default;
};

// The 8-bit value a 6-bit DAC component shows as.
constexpr std::uint8_t expand6(std::uint8_t c) {
    return static_cast<std::uint8_t>((c << 2) | (c >> 4));
}

struct Cell {
    std::uint8_t ch = ' ';       // code page 437
    std::uint8_t fg = 7;         // palette index of the glyph
    bool graphics = false;       // a line, circle or poke touched its pixels
    bool operator==(const Cell&) const = default;
};

// Pixel rows changed since the host last presented, plus palette and mode changes.
struct Damage {
    int firstRow = 0;   // pixel rows [firstRow, endRow)
    int endRow = 0;
    bool palette = false;
    bool mode = false;
    bool empty() const { return firstRow >= endRow && !palette && !mode; }
    void addRows(int first, int end) {
        if (first >= end) return;
        if (firstRow >= endRow) { firstRow = first; endRow = end; return; }
        if (first < firstRow) firstRow = first;
        if (end > endRow) endRow = end;
    }
    void merge(const Damage& other) {
        addRows(other.firstRow, other.endRow);
        palette = palette || other.palette;
        mode = mode || other.mode;
    }
};

// Words for graphics on text rows firstRow to lastRow (1-based, inclusive), said in their place
// by outputs that show the screen as text. Set by the program from what it drew, never from pixels.
struct GraphicsDescription {
    int firstRow = 1;
    int lastRow = 1;
    std::string text;  // code page 437; empty: the graphics say nothing (a frame)
    bool operator==(const GraphicsDescription&) const = default;
};

struct Display {
    ScreenMode mode = ScreenMode::StartupText;
    ModeGeometry geometry = geometryOf(ScreenMode::StartupText);
    std::vector<std::uint8_t> pixels;  // width * height palette indices
    std::array<Rgb6, 256> palette{};
    std::vector<Cell> cells;           // cols * rows
    int cursorRow = 1;                 // 1-based
    int cursorCol = 1;
    bool lineInputActive = false;      // a line is being read: show the input cursor
    bool enterAwaited = false;         // only Enter ends the wait for a key
    std::uint8_t foreground = 7;
    ScreenId screenId;                 // the program's screen it shows
    std::vector<GraphicsDescription> graphics;  // cleared with the text grid

    std::uint8_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * geometry.width + x)];
    }
    const Cell& cell(int row, int col) const {  // 1-based
        return cells[static_cast<std::size_t>((row - 1) * geometry.cols + (col - 1))];
    }
    // Row n (1-based) as code page 437 text, trailing blanks kept.
    std::string rowText(int row) const;
};

// Colours 0-15 of the 16-colour modes, as 6-bit red, green, blue.
extern const std::array<Rgb6, 16> kStandardColours;
// The VGA default 256-colour palette.
std::array<Rgb6, 256> defaultVga256Palette();

}  // namespace kukka
