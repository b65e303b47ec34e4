// Writes PNG screenshots of the menu, question 1, the definition screen, question 6 and a result.
#include <cstdio>
#include <string>

#include "program/main_menu.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/pixels/png_writer.hpp"
#include "program/quiz/quiz_answers.hpp"

namespace {

using kukka::Display;

// The screen by its identity, once its heading's row is drawn.
bool drawnScreen(const Display& s, const kukka::ScreenId& id, int headingRow) {
    return s.mode == kukka::ScreenMode::Vga16 && s.screenId == id &&
           s.rowText(headingRow).find_first_not_of(' ') != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: program_screenshots <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

    // One quiz that passes the definition screen, answered to bring several findings.
    kukka::HeadlessHost host;
    host.type("1\n");
    for (const char* answer : {"1", "1", "3", "3"}) host.type(std::string(answer) + "\n");
    host.type(" ");  // leaves the definition screen; the blank is question 5's first key
    for (const char* answer : {"1", "2", "1", "7", "2", "1", "1"}) host.type(std::string(answer) + "\n");
    kukka::QuizAnswers answers;
    kukka::runHeadless(host, [&](kukka::Console& console) { kukka::runMainMenuLoop(console, kukka::originalCatalogue(), answers); });

    using kukka::ScreenKind;
    struct Shot {
        const char* file;
        kukka::ScreenId id;
        int row;  // drawn once the screen shows what the shot is of
    };
    const Shot shots[] = {
        {"menu.png", {ScreenKind::Menu}, 2},
        {"question1.png", {ScreenKind::Question, 1}, 1},
        {"definition.png", {ScreenKind::Definition}, 9},
        {"question6.png", {ScreenKind::Question, 6}, 1},
        {"result.png", {ScreenKind::Result, 0}, 1},
    };
    int missing = 0;
    for (const Shot& shot : shots) {
        // The first frame of each screen, before anything is typed on it.
        const Display* found = nullptr;
        for (const Display& frame : host.frames()) {
            const bool result = shot.id.kind == ScreenKind::Result && frame.screenId.kind == ScreenKind::Result;
            if (drawnScreen(frame, result ? frame.screenId : shot.id, shot.row)) {
                found = &frame;
                break;
            }
        }
        const std::string path = folder + "/" + shot.file;
        if (!found || !kukka::pixels::savePng(*found, path)) {
            std::fprintf(stderr, "program_screenshots: no %s\n", shot.file);
            ++missing;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return missing == 0 ? 0 : 1;
}
