// Writes PNG screenshots of the menu, question 1, the definition screen, question 6 and a result.
#include <cstdio>
#include <string>

#include "app/main_menu.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/pixels/png_writer.hpp"
#include "quiz/quiz_answers.hpp"

namespace {

using kukka::Display;

bool showsRow(const Display& s, int r, const std::string& utf8) {
    std::string t = kukka::cp437ToUtf8(s.rowText(r));
    t.erase(t.find_last_not_of(' ') + 1);
    return s.mode == kukka::ScreenMode::Vga16 && t == utf8;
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

    const std::string title(29, ' ');
    struct Shot {
        const char* file;
        int row;
        std::string text;
    };
    const Shot shots[] = {
        {"menu.png", 2, std::string(28, ' ') + "PÄÄVALIKKO"},
        {"question1.png", 1, title + "KYSYMYS 1"},
        {"definition.png", 9, "HIPPI (eng. hippie)"},
        {"question6.png", 1, title + "KYSYMYS 6"},
        {"result.png", 1, "Hippiysarvosi ilmaistaan palkkina."},
    };
    int missing = 0;
    for (const Shot& shot : shots) {
        // The first frame of each screen, before anything is typed on it.
        const Display* found = nullptr;
        for (const Display& frame : host.frames()) {
            if (showsRow(frame, shot.row, shot.text)) {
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
