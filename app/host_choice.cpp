// The frontend choice: the window where one is wanted and can open, else the terminal.
#include "app/host_choice.hpp"

#include "frontends/terminal/terminal_host.hpp"
#include "frontends/window_loader.hpp"

namespace kukka {

std::unique_ptr<Host> chooseHost(FrontendChoice choice, const FrontendOptions& options, const FrontendTexts& texts,
                                 std::string& whyNot) {
    if (choice == FrontendChoice::Terminal || (choice == FrontendChoice::Auto && !displayReachable()))
        return makeTerminalHost(options, texts, whyNot);
    std::unique_ptr<Host> host = makeWindowHost(options, texts, whyNot);
    if (host || choice == FrontendChoice::Window) return host;
    std::string terminalWhyNot;
    host = makeTerminalHost(options, texts, terminalWhyNot);
    if (!host) whyNot += "; " + terminalWhyNot;
    return host;
}

}  // namespace kukka
