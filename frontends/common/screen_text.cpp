// Turns the text grid and the program's words for its graphics into lines of Unicode text.
#include "frontends/common/screen_text.hpp"

#include "console/cp437.hpp"

namespace kukka {
namespace {

// Renders the screen as UTF-8 lines, each with its row number. screenLines first notes where
// descriptions put words and which rows they hide, then walks the rows downwards and drops blank
// lines at both ends, keeping those between. screenTextLines passes on the text alone.
std::string trimmed(std::string line) {
    // On an all-blank line npos + 1 wraps to 0, so everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

std::vector<ScreenLine> screenLines(const Display& screen) {
    const int rows = screen.geometry.rows;
    // Per row: the words that stand there, and whether graphics hide its text.
    std::vector<std::vector<const GraphicsDescription*>> words(static_cast<std::size_t>(rows) + 1);
    std::vector<bool> hidden(static_cast<std::size_t>(rows) + 1, false);
    for (const GraphicsDescription& d : screen.graphics) {
        // A description without words hides nothing, so the text inside a frame still comes out.
        if (d.text.empty() || d.firstRow < 1 || d.firstRow > rows) continue;
        words[static_cast<std::size_t>(d.firstRow)].push_back(&d);
        // A description of rows 3 to 5 is said once, at row 3, and replaces the text of all three.
        for (int row = d.firstRow; row <= d.lastRow && row <= rows; ++row) hidden[static_cast<std::size_t>(row)] = true;
    }
    std::vector<ScreenLine> lines;
    for (int row = 1; row <= rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        for (const GraphicsDescription* d : words[r]) lines.push_back({row, trimmed(cp437ToUtf8(d->text))});
        if (!hidden[r]) lines.push_back({row, trimmed(cp437ToUtf8(screen.rowText(row)))});
    }
    while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].text.empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

std::vector<std::string> screenTextLines(const Display& screen) {
    std::vector<std::string> text;
    for (ScreenLine& line : screenLines(screen)) text.push_back(std::move(line.text));
    return text;
}

}  // namespace kukka
