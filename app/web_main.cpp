// The browser's main: the program runs, ends, and starts again on a key, a new picture
// or another language.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/run.hpp"
#include "frontends/web/web_host.hpp"
#include "texts/texts.hpp"

#include <emscripten.h>

namespace {
kukka::web::WebHost host;
}

extern "C" {
// The language the page chose, by its code ("fi").
void kukka_web_language(char* buffer, int capacity);
}

// The page's buttons and shortcuts reach the host through these while the program waits.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* kukka_web_screen_text() {
    static std::string text;
    text = host.screenText();
    return text.c_str();
}

// The screen's identity, as "menu" or "question 3", for tests and tools.
EMSCRIPTEN_KEEPALIVE const char* kukka_web_screen_id() {
    static std::string text;
    text = host.screenId();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* kukka_web_snapshot() { return host.snapshot().data(); }
EMSCRIPTEN_KEEPALIVE int kukka_web_snapshot_width() { return host.snapshotWidth(); }
EMSCRIPTEN_KEEPALIVE int kukka_web_snapshot_height() { return host.snapshotHeight(); }
}

namespace {

// The catalogue of the page's language; the page offers only languages there are.
const kukka::TextCatalogue& pageCatalogue() {
    char code[16] = {};
    kukka_web_language(code, sizeof code);
    const kukka::TextCatalogue* catalogue = kukka::catalogueFor(code);
    return catalogue ? *catalogue : kukka::originalCatalogue();
}

}  // namespace

int main() {
    for (;;) {
        host.beginRun();
        const kukka::TextCatalogue& texts = pageCatalogue();
        kukka::PictureRequest picture;
        const kukka::RunEnd end = kukka::runProgram(host, texts, picture);
        if (!end.failure.empty()) std::fprintf(stderr, "kukkaviisari: %s\n", end.failure.c_str());
        if (!host.restartWanted()) host.waitAfterEnd();
    }
}
