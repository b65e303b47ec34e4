// Writes what the emulator tests compare with: the headless frames of the picture, the menu and questions
// 1 to 6 as PNG, with each text screen's rows and the cells that hold graphics.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "program/program.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/pixels/png_writer.hpp"

namespace {

using kukka::Display;
using kukka::ScreenMode;

// The screen by its identity, once its heading's row is drawn.
bool drawnScreen(const Display& s, const kukka::ScreenId& id, int headingRow) {
    return s.screenId == id && (headingRow == 0 || s.rowText(headingRow).find_first_not_of(' ') != std::string::npos);
}

// NAME.txt: the text rows in UTF-8, a graphics cell as a blank; NAME.mask: '#' for a graphics cell.
bool writeCells(const Display& s, const std::string& base) {
    std::ofstream text(base + ".txt"), mask(base + ".mask");
    for (int row = 1; row <= s.geometry.rows; ++row) {
        std::string cp437 = s.rowText(row), marks;
        for (int col = 0; col < s.geometry.cols; ++col) {
            const bool graphics = s.cells[static_cast<std::size_t>((row - 1) * s.geometry.cols + col)].graphics;
            if (graphics) cp437[static_cast<std::size_t>(col)] = ' ';
            marks += graphics ? '#' : '.';
        }
        text << kukka::cp437ToUtf8(cp437) << '\n';
        mask << marks << '\n';
    }
    return static_cast<bool>(text) && static_cast<bool>(mask);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_references <folder holding HIPPI.BMP> <output folder>\n");
        return 2;
    }
    const std::string out = argv[2];
    if (out.empty() || out[0] != '/') {
        std::fprintf(stderr, "screen_references: the output folder must be an absolute path\n");
        return 2;
    }
    if (::mkdir(out.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(out.c_str());
        return 1;
    }
    if (::chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // The report, the picture held until a key, the menu, questions 1 to 5, question 6.
    kukka::HeadlessHost host;
    host.enter().type(" ").type("1\n");
    for (const char* answer : {"1", "1", "1", "2", "1"}) host.type(std::string(answer) + "\n");
    (void)kukka::runHeadless(host, [](kukka::Console& console) { kukka::runKukkaviisari(console, kukka::originalCatalogue()); });

    using kukka::ScreenKind;
    const struct {
        const char* name;
        ScreenMode mode;
        kukka::ScreenId id;
        int row;  // the heading's, 0 for the picture
    } shots[] = {
        {"picture", ScreenMode::Vga256, {ScreenKind::Picture}, 0},
        {"menu", ScreenMode::Vga16, {ScreenKind::Menu}, 2},
        {"question1", ScreenMode::Vga16, {ScreenKind::Question, 1}, 1},
        {"question2", ScreenMode::Vga16, {ScreenKind::Question, 2}, 1},
        {"question3", ScreenMode::Vga16, {ScreenKind::Question, 3}, 1},
        {"question4", ScreenMode::Vga16, {ScreenKind::Question, 4}, 1},
        {"question5", ScreenMode::Vga16, {ScreenKind::Question, 5}, 1},
        {"question6", ScreenMode::Vga16, {ScreenKind::Question, 6}, 1},
    };
    int missing = 0;
    for (const auto& shot : shots) {
        const Display* found = nullptr;
        for (const Display& frame : host.frames())
            if (frame.mode == shot.mode && drawnScreen(frame, shot.id, shot.row)) {
                found = &frame;
                break;
            }
        const std::string base = out + "/" + shot.name;
        if (!found || !kukka::pixels::savePng(*found, base + ".png") || (shot.row && !writeCells(*found, base))) {
            std::fprintf(stderr, "screen_references: no %s\n", shot.name);
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
