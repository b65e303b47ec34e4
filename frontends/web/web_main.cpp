// The browser's main: the program runs, ends, and starts again on a key or a new picture.
#include <cstdio>
#include <exception>
#include <string>

#include "app/program.hpp"
#include "console/console.hpp"
#include "frontends/web/web_host.hpp"
#include "texts/page_texts.hpp"
#include "texts/texts.hpp"

#include <emscripten.h>

namespace {
kukka::web::WebHost host;
}

extern "C" {
// A text of the page's (UTF-8), under the name its elements and script use.
void kukka_web_page_text(const char* name, const char* text);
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

int main() {
    const kukka::TextCatalogue& texts = kukka::originalCatalogue();
    // The page's own words come from the catalogue, as the program's do.
    for (const kukka::NamedPageText& t : kukka::namedPageTexts(texts))
        kukka_web_page_text(std::string(t.name).c_str(), t.text.c_str());
    for (;;) {
        host.beginRun();
        try {
            kukka::Console console(host);
            kukka::runKukkaviisari(console, texts);
        } catch (const kukka::ProgramEnd&) {
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kukkaviisari: %s\n", e.what());
        }
        if (!host.restartWanted()) host.waitAfterEnd();
    }
}
