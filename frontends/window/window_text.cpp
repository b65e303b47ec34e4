// Clipboard text, snapshot file names and the end-of-program decision.
#include "frontends/window/window_text.hpp"

#include <cstdio>

#include "console/cp437.hpp"

namespace kukka::window {

// Turns a screen into clipboard text, a local time into a PNG file name, and the last screen into
// a yes or no on keeping the window open; the three functions share no state.
std::string screenClipboardText(const Display& screen) {
    std::string out;
    std::size_t kept = 0;  // length up to the last row with text
    for (int row = 1; row <= screen.geometry.rows; ++row) {
        std::string line = cp437ToUtf8(screen.rowText(row));
        // On a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line
        // goes.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
        if (!line.empty()) kept = out.size();
    }
    // Blank rows between texts stay; with no text at all, kept is 0 and the result is empty.
    out.resize(kept);
    return out;
}

std::string snapshotFileName(const std::tm& t, int attempt) {
    char name[96];
    std::snprintf(name, sizeof name, "kukkaviisari-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string out = name;
    if (attempt > 1) {
        out += '-';
        out += std::to_string(attempt);
    }
    out += ".png";
    return out;
}

bool keepWindowAtEnd(const Display& screen, bool stdoutIsTerminal, bool closedByUser) {
    if (closedByUser || stdoutIsTerminal || screen.mode != ScreenMode::StartupText) return false;
    for (const Cell& cell : screen.cells)
        if (cell.ch != ' ' && cell.ch != 0) return true;
    return false;
}

}  // namespace kukka::window
