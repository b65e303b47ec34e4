// Parses the options, picks a frontend, runs the program and turns its end into the exit.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "app/program.hpp"
#include "console/console.hpp"
#include "frontends/frontend.hpp"

#ifndef KUKKA_VERSION
#define KUKKA_VERSION "dev"
#endif

namespace {

const char* const kUsage =
    "Usage: kukkaviisari [--window | --terminal] [--fullscreen]\n"
    "\n"
    "A humorous Finnish personality quiz. Run it in the folder that holds HIPPI.BMP.\n"
    "\n"
    "  --window      open a window (the default when a display is reachable)\n"
    "  --terminal    run in this terminal (the default without a display)\n"
    "  --fullscreen  start the window full-screen\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n";

enum class Choice { Auto, Window, Terminal };

}  // namespace

int main(int argc, char** argv) {
    Choice choice = Choice::Auto;
    kukka::FrontendOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("kukkaviisari %s\n", KUKKA_VERSION);
            return 0;
        }
        if (std::strcmp(arg, "--window") == 0) {
            choice = Choice::Window;
        } else if (std::strcmp(arg, "--terminal") == 0) {
            choice = Choice::Terminal;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            options.fullscreen = true;
        } else {
            std::fprintf(stderr, "kukkaviisari: unknown option '%s'\n\n%s", arg, kUsage);
            return 2;
        }
    }

    std::unique_ptr<kukka::Host> host;
    std::string whyNot;
    if (choice == Choice::Window || (choice == Choice::Auto && kukka::displayReachable())) {
        host = kukka::makeWindowHost(options, whyNot);
        if (!host && choice == Choice::Auto) {
            std::string terminalWhyNot;
            host = kukka::makeTerminalHost(options, terminalWhyNot);
            if (!host) whyNot += "; " + terminalWhyNot;
        }
    } else {
        host = kukka::makeTerminalHost(options, whyNot);
    }
    if (!host) {
        std::fprintf(stderr, "kukkaviisari: cannot start: %s\n", whyNot.c_str());
        return 1;
    }

    int exitCode = 0;
    try {
        kukka::Console console(*host);
        kukka::runKukkaviisari(console);
    } catch (const kukka::ProgramEnd& end) {
        exitCode = end.exitCode;
    } catch (const std::exception& e) {
        host.reset();  // gives the terminal back before the message
        std::fprintf(stderr, "kukkaviisari: %s\n", e.what());
        return 1;
    }
    host.reset();
    return exitCode;
}
