// Turns cell grids into the bytes that bring a terminal from what it shows to what it should show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/terminal_charset.hpp"
#include "frontends/terminal/terminal_layout.hpp"

namespace kukka::term {

class TerminalRenderer {
public:
    // Forget what the terminal shows: the next update clears it and writes every cell.
    void reset();
    // What the terminal's character set can show decides every byte written.
    void setCharset(Charset charset) { charset_ = charset; }
    Charset charset() const { return charset_; }

    // Only the cells that differ from the previous update are written, then `overlay` (images
    // over the grid's image cells, after a clear has made room for them), then the cursor is placed.
    // Where `shown` is given, a clear leaves the blanks of the grid's background outside it to the
    // clear itself: a terminal past the drawn grid gets its margin from the clear alone, so that
    // margin costs no bytes.
    struct Area {
        int top = 0;
        int left = 0;
        int rows = 0;
        int cols = 0;
    };
    std::string update(const CellGrid& grid, const CursorWish& cursor, std::string_view overlay = {},
                       std::optional<Area> shown = std::nullopt);

    // A notice on a cleared screen, a line a row from the top, in the terminal's own colours;
    // the next update redraws.
    std::string notice(const std::vector<std::string>& utf8Lines);

private:
    void forgetCells();  // the next update writes every cell

    void moveTo(std::string& out, int row, int col);  // 0-based
    void setColours(std::string& out, const TerminalCell& cell);
    void setCursorVisible(std::string& out, bool visible);

    Charset charset_ = Charset::Utf8;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<TerminalCell> shadow_;
    std::vector<char> known_;
    bool clearNeeded_ = true;
    // The terminal's state as the last update left it; nullopt where unknown.
    std::optional<TermColour> fg_;
    std::optional<TermColour> bg_;
    std::optional<int> row_;
    std::optional<int> col_;
    std::optional<bool> cursorVisible_;
};

}  // namespace kukka::term
