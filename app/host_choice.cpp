// The frontend choice: the window where one is wanted and can open, else the terminal.
#include "app/host_choice.hpp"

#include "frontends/terminal/terminal_host.hpp"
#include "frontends/window_loader.hpp"

namespace kukka {

std::unique_ptr<Host> chooseHost(FrontendChoice choice, const FrontendOptions& options, std::string& whyNot) {
    if (choice == FrontendChoice::Terminal || (choice == FrontendChoice::Auto && !displayReachable()))
        return makeTerminalHost(options, whyNot);
    std::unique_ptr<Host> host = makeWindowHost(options, whyNot);
    if (host || choice == FrontendChoice::Window) return host;
    std::string terminalWhyNot;
    host = makeTerminalHost(options, terminalWhyNot);
    if (!host) whyNot += "; " + terminalWhyNot;
    return host;
}

}  // namespace kukka
