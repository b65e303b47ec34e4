// A minimal terminal for the tests: applies the renderer's bytes the way a VT-style terminal would.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "frontends/terminal/terminal_layout.hpp"

namespace kukka::term::testing {

// Replays a byte stream into a grid of cells, so that a test can compare what a terminal would
// show with the frame that was meant. Bytes enter through apply, which hands escape sequences to
// escape and writes other characters with put; both share one cursor, one pair of current colours
// and the pending wrap. The state carries over from one apply to the next, so incremental output
// has to be fed in order. Afterwards differences holds the grid against a CellGrid.
class TermModel {
public:
    TermModel(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

    // Applies bytes; returns false on a sequence it does not know (so a test sees it).
    bool apply(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                if (!escape(bytes, i)) return false;
                continue;
            }
            // A single-byte terminal shows each byte as the Latin-1 character of that number.
            const char32_t ch = singleByte_ ? static_cast<unsigned char>(bytes[i++]) : detail::decodeUtf8(bytes, i);
            put(ch);
        }
        return true;
    }

    // Affects only bytes applied from now on; cells already written keep their characters.
    void setSingleByte(bool on) { singleByte_ = on; }

    // Row and column count from 0 here, while cursorRow and cursorCol count from 1 like the
    // terminal's own positions.
    const TerminalCell& at(int row, int col) const { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorRow() const { return row_ + 1; }
    int cursorCol() const { return col_ + 1; }

    // Where the model differs from the frame, as text; empty when equal. Image cells are skipped.
    std::string differences(const CellGrid& frame) const {
        std::string out;
        for (int r = 0; r < frame.rows; ++r)
            for (int c = 0; c < frame.cols; ++c) {
                const TerminalCell& want = frame.at(r, c);
                const TerminalCell& got = at(r, c);
                if (want.ch == kImageCell) continue;
                // The foreground of a blank cell is ignored because no ink shows it; its
                // background still has to match.
                const bool same = want.ch == got.ch && want.bg == got.bg && (want.ch == U' ' || want.fg == got.fg);
                // Stops adding positions once the text reaches 400 characters, so a wholly wrong
                // screen still gives a readable message.
                if (!same && out.size() < 400)
                    out += "(" + std::to_string(r + 1) + "," + std::to_string(c + 1) + ") ";
            }
        return out;
    }

private:
    void put(char32_t ch) {
        if (pendingWrap_) {
            // Autowrap, as terminals do after the last column.
            pendingWrap_ = false;
            col_ = 0;
            if (++row_ == rows_) {
                scroll();
                row_ = rows_ - 1;
            }
        }
        cells_[static_cast<std::size_t>(row_ * cols_ + col_)] = {ch, fg_, bg_};
        // After the last column the cursor stays there and only the flag is set. The next
        // character wraps, so filling the bottom right cell does not scroll the screen by itself.
        if (col_ + 1 == cols_) pendingWrap_ = true;
        else ++col_;
    }
    void scroll() {
        // Cells lie row after row, so dropping the first cols_ of them moves each row up by one;
        // the resize then adds a blank bottom row in the current colours.
        cells_.erase(cells_.begin(), cells_.begin() + cols_);
        cells_.resize(static_cast<std::size_t>(rows_ * cols_), TerminalCell{U' ', fg_, bg_});
    }
    // An empty number counts as 0: "5;;7" gives 5, 0, 7 and "" gives a single 0. The result is
    // therefore never empty and escape may read n[0] unchecked.
    static std::vector<int> params(std::string_view p) {
        std::vector<int> out;
        int v = 0;
        bool any = false;
        for (char c : p) {
            if (c == ';') {
                out.push_back(any ? v : 0);
                v = 0;
                any = false;
            } else {
                v = v * 10 + (c - '0');
                any = true;
            }
        }
        out.push_back(any ? v : 0);
        return out;
    }
    bool escape(std::string_view b, std::size_t& i) {
        if (i + 1 >= b.size() || b[i + 1] != '[') return false;
        std::size_t j = i + 2;
        bool privateMode = j < b.size() && b[j] == '?';
        if (privateMode) ++j;
        const std::size_t start = j;
        while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';')) ++j;
        // A sequence cut off at the end of the bytes is refused, not kept for the next apply, so
        // each call needs whole sequences.
        if (j >= b.size()) return false;
        const std::string_view p = b.substr(start, j - start);
        const char final = b[j];
        i = j + 1;
        const std::vector<int> n = params(p);
        if (privateMode) {
            if (p == "25" && final == 'h') cursorVisible_ = true;
            else if (p == "25" && final == 'l') cursorVisible_ = false;
            else return false;
            return true;
        }
        switch (final) {
        case 'H':
            // Positions count from 1 and a missing or zero one means 1: "5;10" gives row_ 4 and
            // col_ 9, an empty list the top left corner.
            row_ = std::max(1, n[0]) - 1;
            col_ = (n.size() > 1 ? std::max(1, n[1]) : 1) - 1;
            pendingWrap_ = false;
            return true;
        case 'C':
            col_ = std::min(cols_ - 1, col_ + std::max(1, n[0]));
            // An explicit move cancels the waiting wrap, else the next character would land a row
            // too low.
            pendingWrap_ = false;
            return true;
        case 'D':
            col_ = std::max(0, col_ - std::max(1, n[0]));
            pendingWrap_ = false;
            return true;
        case 'J':
            if (n[0] != 2) return false;
            for (auto& c : cells_) c = {U' ', fg_, bg_};  // erases in the current background
            return true;
        case 'm':
            // One sequence may set several things. A colour takes its operands along by advancing
            // k: 38;2;255;85;85 sets the foreground to 0xFF5555, and 48;5;196 sets the background
            // to kIndexedFlag | 196.
            for (std::size_t k = 0; k < n.size(); ++k) {
                if (n[k] == 0) {
                    fg_ = 0xFFFFFF;
                    bg_ = 0x000001;  // "default": differs from every colour the tests use
                } else if (n[k] == 38 || n[k] == 48) {
                    const bool foreground = n[k] == 38;
                    TermColour c = 0;
                    if (k + 4 < n.size() && n[k + 1] == 2) {
                        c = static_cast<TermColour>((n[k + 2] << 16) | (n[k + 3] << 8) | n[k + 4]);
                        k += 4;
                    } else if (k + 2 < n.size() && n[k + 1] == 5) {
                        c = kIndexedFlag | static_cast<TermColour>(n[k + 2]);
                        k += 2;
                    } else {
                        return false;
                    }
                    (foreground ? fg_ : bg_) = c;
                } else {
                    return false;
                }
            }
            return true;
        default:
            return false;
        }
    }

    int rows_, cols_;
    std::vector<TerminalCell> cells_;
    int row_ = 0, col_ = 0;
    bool pendingWrap_ = false;
    bool cursorVisible_ = true;
    bool singleByte_ = false;
    // The same pair that parameter 0 of 'm' sets, so a new model starts out as if just reset.
    TermColour fg_ = 0xFFFFFF, bg_ = 0x000001;
};

}  // namespace kukka::term::testing
