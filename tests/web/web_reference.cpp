// The canvas the page must show: the whole program on the headless host with the
// same picture and keys, its last screen drawn as the page draws it.
//
// web_reference [--language CODE] FOLDER WIDTH HEIGHT OUT.rgba [KEYS...]: in the
// catalogue of CODE (else the original); each KEYS is typed ('\n' is
// Enter, '\b' Backspace), except <shift>, a lone modifier, and <key>, another key.
// A size of 0 0 is the screen's own, unstretched, as the screenshot saves it.
// Writes the canvas's RGBA bytes to OUT.rgba and the screen's text to standard output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/program.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/web/canvas_pixels.hpp"

namespace {

// Stops at the first wait once the keys are used up, timed or not: the screen the
// page shows while it waits there.
struct ReferenceHost : kukka::HeadlessHost {
    std::optional<kukka::KeyEvent> waitEvent(std::optional<kukka::Nanos> deadline) override {
        if (scriptLeft() == 0) throw kukka::ScriptExhausted();
        return HeadlessHost::waitEvent(deadline);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const kukka::TextCatalogue* texts = &kukka::originalCatalogue();
    if (argc > 2 && std::string(argv[1]) == "--language") {
        texts = kukka::catalogueFor(argv[2]);
        if (!texts) {
            std::fprintf(stderr, "web_reference: no language %s\n", argv[2]);
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: web_reference FOLDER WIDTH HEIGHT OUT.rgba [KEYS...]\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[4]);
    const kukka::pixels::Size size{std::atoi(argv[2]), std::atoi(argv[3])};
    ReferenceHost host;
    host.setRecording(false);
    for (int i = 5; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "<shift>") host.modifier();
        else if (key == "<key>") host.press(kukka::KeyEvent::Kind::Other);
        else host.type(key);
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "web_reference: no folder %s\n", argv[1]);
        return 2;
    }
    kukka::runHeadless(host, [texts](kukka::Console& console) { kukka::runKukkaviisari(console, *texts); });
    const kukka::Display* screen = host.lastScreen();
    if (!screen || size.width < 0 || size.height < 0) return 1;
    std::vector<std::uint8_t> rgba;
    if (size.width == 0) kukka::web::drawOwnSize(*screen, rgba);
    else kukka::web::drawWholeCanvas(*screen, kukka::pixels::rgbaPalette(screen->palette), size, rgba);
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    std::fputs(kukka::screenText(*screen).c_str(), stdout);
    return file ? 0 : 1;
}
