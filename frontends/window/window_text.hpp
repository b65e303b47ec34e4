// Texts the window makes from the screen: the clipboard copy, snapshot names, the end decision.
#pragma once

#include <ctime>
#include <string>

#include "console/display.hpp"

namespace kukka::window {

// The text grid as UTF-8 lines without trailing blanks; empty rows at the end left out.
std::string screenClipboardText(const Display& screen);

// kukkaviisari-YYYYMMDD-HHMMSS.png, with -2, -3, ... for later attempts in the same second.
std::string snapshotFileName(const std::tm& localTime, int attempt);

// Whether the window should stay at the end so its last words can be read: only
// when they are on the start-up text screen and nowhere else (standard output is
// not a terminal), and the user did not close the window.
bool keepWindowAtEnd(const Display& screen, bool stdoutIsTerminal, bool closedByUser);

}  // namespace kukka::window
