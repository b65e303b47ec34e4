// A small program on the terminal host for the tmux tests: start-up text, line input, drawing, both
// modes; with an argument abort, throw or segv it crashes instead.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/terminal/terminal_host.hpp"

namespace {

using kukka::operator""_cp;

// Ends the program the way a bug would, once a VGA screen is up and a key arrives.
void crash(kukka::Console& c, const std::string& how) {
    c.setMode(kukka::ScreenMode::Vga16);
    c.printLine("Kaatuu"_cp);
    (void)c.inputText("Paina Enter"_cp);
    if (how == "abort") std::abort();
    if (how == "throw") throw 42;  // nothing catches an int: std::terminate
    if (how == "segv") std::raise(SIGSEGV);
}

void run(kukka::Console& c) {
    c.printLine("Koetin: alkuteksti"_cp);
    c.printLine("Paina Enter, niin jatketaan"_cp);
    c.waitForEnter();

    c.setMode(kukka::ScreenMode::Vga16);
    c.color(7);
    c.drawLine(1, 1, 638, 1);
    c.drawLine(1, 1, 1, 300);
    c.drawLine(638, 1, 638, 300);
    c.drawLine(638, 300, 1, 300);
    c.drawCircle(320, 220, 40);
    c.locate(2, 30);
    c.color(10);
    c.printLine("KOETIN"_cp);
    c.locate(6, 30);
    c.color(14);
    c.printLine("Keltainen rivi"_cp);
    c.locate(21, 1);
    c.color(2);
    const std::string text = c.inputText("Kirjoita"_cp);
    c.printInline("Sait: ["_cp);
    c.printInline(text);
    c.printLine("]"_cp);
    const std::int16_t number = c.inputNumber("Numero"_cp);
    c.printInline("Luku:"_cp);
    c.printNumber(number);
    c.printLine();
    c.printInline("Paina jotain"_cp);
    c.sleepSeconds(0);
    (void)c.inputText(""_cp);  // takes the key that ended the wait

    c.setMode(kukka::ScreenMode::Vga256);
    for (int i = 0; i < 64; ++i) c.setPaletteEntry(32 + i, i, 63 - i, 32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 320; ++x) c.pokeVideo(y * 320 + x, 32 + (x + y) / 8 % 64);
    c.locate(22, 16);
    c.printLine("KOETIN.BMP"_cp);
    c.sleepSeconds(0);
    (void)c.inputText(""_cp);

    c.setMode(kukka::ScreenMode::Vga16);
    c.color(7);
    c.printLine("Loppu"_cp);
    c.sleepSeconds(5);
    c.endProgram();
}

}  // namespace

int main(int argc, char** argv) {
    std::string whyNot;
    std::unique_ptr<kukka::Host> host = kukka::makeTerminalHost({}, kukka::originalCatalogue().frontends,
                                                                        kukka::originalCatalogue().commandLine, whyNot);
    if (!host) {
        std::fprintf(stderr, "terminal_probe: %s\n", whyNot.c_str());
        return 1;
    }
    int code = 0;
    try {
        kukka::Console console(*host);
        if (argc > 1) crash(console, argv[1]);
        else run(console);
    } catch (const kukka::ProgramEnd& end) {
        code = end.exitCode;
    }
    host.reset();
    return code;
}
