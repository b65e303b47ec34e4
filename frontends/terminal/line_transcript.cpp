// Each settled screen once: a new screen whole after an empty line, the same screen only from what changed.
#include "frontends/terminal/line_transcript.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "frontends/common/screen_text.hpp"

namespace kukka::term {
namespace {

// The most lines at the end of `before` that `after` starts with: where scrolled or added lines begin.
std::size_t overlap(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    for (std::size_t k = std::min(before.size(), after.size()); k > 0; --k)
        if (std::equal(before.end() - static_cast<std::ptrdiff_t>(k), before.end(), after.begin())) return k;
    return 0;
}

// The row the line input stands on, up to its cursor: blanks kept, the answer goes after them.
std::string promptOf(const Display& screen) {
    const std::string row = screen.rowText(screen.cursorRow);
    return cp437ToUtf8(std::string_view(row).substr(0, static_cast<std::size_t>(std::max(0, screen.cursorCol - 1))));
}

}  // namespace

std::string LineTranscript::settle(const Display& screen, std::string_view keyPrompt) {
    if (screen.mode == ScreenMode::StartupText) return {};  // written as it is printed
    std::vector<std::string> lines;
    std::string prompt;
    for (ScreenLine& line : screenLines(screen)) {
        if (screen.lineInputActive && line.row == screen.cursorRow) continue;
        lines.push_back(std::move(line.text));
    }
    if (screen.lineInputActive) prompt = promptOf(screen);
    else prompt = keyPrompt;

    std::string out;
    std::size_t from = 0;
    if (!started_ || screen.screenId != shownId_) {
        if (started_) out += '\n';
    } else {
        from = overlap(shown_, lines);
        if (from == lines.size() && from == shown_.size() && prompt == openPrompt_) return {};
        // The same screen drawn again from the top is written again.
        if (from == 0 && !shown_.empty()) out += '\n';
    }
    for (std::size_t i = from; i < lines.size(); ++i) out += lines[i] + '\n';
    out += prompt;
    started_ = true;
    shownId_ = screen.screenId;
    shown_ = std::move(lines);
    openPrompt_ = prompt;
    promptOnScreen_ = screen.lineInputActive;
    return out;
}

void LineTranscript::answered(std::string_view line) {
    if (promptOnScreen_) {
        std::string row = openPrompt_ + std::string(line);
        row.erase(row.find_last_not_of(' ') + 1);
        shown_.push_back(std::move(row));
    }
    openPrompt_.clear();
    promptOnScreen_ = false;
}

}  // namespace kukka::term
