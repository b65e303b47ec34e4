// The frontend choice: the window where one is wanted and can open, else the terminal, else plain lines.
#include "app/host_choice.hpp"

#include "frontends/terminal/line_host.hpp"
#include "frontends/terminal/terminal_host.hpp"
#include "frontends/window_loader.hpp"

namespace kukka {
namespace {

// The full screen where the terminal can take it; plain lines where it cannot and nobody asked.
std::unique_ptr<Host> makeTextHost(FrontendChoice choice, const FrontendOptions& options, const FrontendTexts& texts,
                                   const CommandLineTexts& said, std::string& whyNot) {
    if (choice == FrontendChoice::Auto && !terminalTakesFullScreen()) return makeLineHost(options, texts, said, whyNot);
    return makeTerminalHost(options, texts, said, whyNot);
}

}  // namespace

std::unique_ptr<Host> chooseHost(FrontendChoice choice, const FrontendOptions& options, const FrontendTexts& texts,
                                 const CommandLineTexts& said, std::string& whyNot) {
    if (choice == FrontendChoice::Lines) return makeLineHost(options, texts, said, whyNot);
    if (choice == FrontendChoice::Terminal || (choice == FrontendChoice::Auto && !displayReachable()))
        return makeTextHost(choice, options, texts, said, whyNot);
    std::unique_ptr<Host> host = makeWindowHost(options, texts, said, whyNot);
    if (host || choice == FrontendChoice::Window) return host;
    std::string terminalWhyNot;
    host = makeTextHost(FrontendChoice::Auto, options, texts, said, terminalWhyNot);
    if (!host) whyNot += "; " + terminalWhyNot;
    return host;
}

}  // namespace kukka
