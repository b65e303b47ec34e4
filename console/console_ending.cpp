// The end of the program, and the runtime errors that lead to it.
#include "console/console.hpp"

namespace kukka {

void Console::endProgram() {
    screen_.lineInputActive = false;
    setMode(ScreenMode::StartupText);
    presentNow();
    host_.programEnding(screen_);
    throw ProgramEnd{0};
}

void Console::endIfAsked() {
    if (host_.closeRequested()) endProgram();
}

void Console::runtimeError(RuntimeError error) {
    lineBreak();
    printInline(error == RuntimeError::DivisionByZero ? "Division by zero" : "Overflow");
    lineBreak();
    printInline("Hit any key to return to system");
    nextKey();
    endProgram();
}

}  // namespace kukka
