// Cell diffing with the shortest cursor moves and colour changes that do the job.
#include "frontends/terminal/terminal_renderer.hpp"

#include "console/cp437.hpp"
#include "frontends/terminal/terminal_sequences.hpp"

namespace kukka::term {

void TerminalRenderer::reset() {
    clearNeeded_ = true;
    forgetCells();
}

void TerminalRenderer::forgetCells() {
    std::fill(known_.begin(), known_.end(), char{0});
    fg_.reset();
    bg_.reset();
    row_.reset();
    col_.reset();
}

void TerminalRenderer::moveTo(std::string& out, int row, int col) {
    if (row_ == row && col_ == col) return;
    if (row_ == row && col_) {
        // Relative moves along the row are shorter than an absolute one.
        seq::appendMoveAlong(out, col - *col_);
    } else {
        seq::appendMoveTo(out, row, col);
    }
    row_ = row;
    col_ = col;
}

void TerminalRenderer::setColours(std::string& out, const TerminalCell& cell) {
    // A blank shows only its background, so its foreground is left as it is.
    const bool fgNeeded = cell.ch != U' ' && fg_ != cell.fg;
    const bool bgNeeded = bg_ != cell.bg;
    if (!fgNeeded && !bgNeeded) return;
    out += seq::kCsi;
    if (fgNeeded) {
        appendSgrColour(out, cell.fg, false);
        fg_ = cell.fg;
    }
    if (bgNeeded) {
        if (fgNeeded) out += ';';
        appendSgrColour(out, cell.bg, true);
        bg_ = cell.bg;
    }
    out += 'm';
}

void TerminalRenderer::setCursorVisible(std::string& out, bool visible) {
    if (cursorVisible_ == visible) return;
    out += visible ? seq::kShowCursor : seq::kHideCursor;
    cursorVisible_ = visible;
}

std::string TerminalRenderer::update(const CellGrid& grid, const CursorWish& cursor, std::string_view overlay,
                                     std::optional<Area> shown) {
    std::string out;
    if (grid.rows != rows_ || grid.cols != cols_) {
        rows_ = grid.rows;
        cols_ = grid.cols;
        shadow_.assign(grid.cells.size(), TerminalCell{});
        known_.assign(grid.cells.size(), char{0});
        reset();
    }
    const bool cleared = clearNeeded_;
    if (clearNeeded_) {
        // Reset first so no attribute of the shell's own survives into the screen.
        out += seq::kResetThenColours;
        appendSgrColour(out, grid.background, true);
        out += 'm';
        out += seq::kClearScreen;
        fg_.reset();
        bg_ = grid.background;
        clearNeeded_ = false;
    }
    const TerminalCell blank{U' ', grid.background, grid.background};
    std::string cells;
    int written = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const std::size_t i = static_cast<std::size_t>(row * cols_ + col);
            if (grid.cells[i].ch == kImageCell) continue;
            const TerminalCell cell = charset_ == Charset::Utf8 ? grid.cells[i] : plainCell(grid.cells[i], charset_);
            if (known_[i] && shadow_[i] == cell) continue;
            if (cleared && shown && cell == blank &&
                (row < shown->top || row >= shown->top + shown->rows || col < shown->left ||
                 col >= shown->left + shown->cols)) {
                shadow_[i] = cell;
                known_[i] = 1;
                continue;
            }
            moveTo(cells, row, col);
            setColours(cells, cell);
            appendChar(cells, cell.ch, charset_);
            ++written;
            shadow_[i] = cell;
            known_[i] = 1;
            // The last column leaves the terminal's cursor waiting to wrap: position unknown.
            if (col + 1 == cols_) {
                row_.reset();
                col_.reset();
            } else {
                col_ = col + 1;
            }
        }
    }
    // A shown cursor would dart about while a whole screen is written.
    if (written > 1 || !overlay.empty()) setCursorVisible(out, false);
    out += cells;
    if (!overlay.empty()) {
        out += overlay;
        // Where an image leaves the cursor differs between terminals.
        row_.reset();
        col_.reset();
    }
    if (cursor.visible) {
        moveTo(out, cursor.row - 1, cursor.col - 1);
        setCursorVisible(out, true);
    } else {
        setCursorVisible(out, false);
    }
    return out;
}

std::string TerminalRenderer::notice(const std::vector<std::string>& utf8Lines) {
    reset();
    cursorVisible_ = false;
    std::string out = std::string(seq::kResetAttributes) + std::string(seq::kHideCursor) + std::string(seq::kClearScreen);
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        seq::appendMoveTo(out, static_cast<int>(i), 0);
        out += encodeUtf8(utf8Lines[i], charset_);
    }
    return out;
}

}  // namespace kukka::term
