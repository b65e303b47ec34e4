// The keyboard queue, timed waits, line input and the end of the program.
#include <cmath>

#include "console/cp437.hpp"
#include "console/console.hpp"
#include "console/line_parse.hpp"

namespace kukka {

std::int64_t sleepTicks(int seconds) {
    if (seconds <= 0) return 0;
    return 18LL * seconds + std::llround(seconds / 5.0);
}

Nanos ticksToNanos(std::int64_t ticks) {
    return Nanos(static_cast<std::int64_t>(std::llround(static_cast<double>(ticks) * kTickSeconds * 1e9)));
}

void Console::present() {
    host_.present(screen_, damage_);
    damage_ = Damage{};
}

void Console::handleClose(const KeyEvent& key) {
    if (key.kind == KeyEvent::Kind::Close) endProgram();
}

void Console::enqueue(const KeyEvent& key) {
    if (queue_.size() >= kKeyQueueCapacity) {
        host_.beep();
        return;
    }
    queue_.push_back(key);
}

KeyEvent Console::nextKey() {
    if (!queue_.empty()) {
        KeyEvent key = queue_.front();
        queue_.pop_front();
        return key;
    }
    present();
    for (;;) {
        std::optional<KeyEvent> key = host_.waitEvent(std::nullopt);
        if (!key) continue;
        handleClose(*key);
        if (key->kind != KeyEvent::Kind::Modifier) return *key;
    }
}

void Console::waitForEnter() {
    while (nextKey().kind != KeyEvent::Kind::Enter) {
    }
}

void Console::sleepSeconds(int seconds) {
    present();
    const Nanos start = host_.now();
    std::optional<Nanos> deadline;
    if (seconds > 0) deadline = start + ticksToNanos(sleepTicks(seconds));
    for (;;) {
        std::optional<KeyEvent> key = host_.waitEvent(deadline);
        if (!key) return;
        handleClose(*key);
        if (key->kind == KeyEvent::Kind::Modifier) return;
        enqueue(*key);
        // A key the host saw before the wait began was typed ahead; it does not end the wait.
        if (key->at >= start) return;
    }
}

std::string Console::readLine(std::string_view prompt) {
    printInline(prompt);
    printInline("? ");
    std::string line;
    screen_.lineInputActive = true;
    for (;;) {
        const KeyEvent key = nextKey();
        switch (key.kind) {
        case KeyEvent::Kind::Char:
            if (line.size() >= kMaxLineLength) {
                host_.beep();
                break;
            }
            line += static_cast<char>(key.ch);
            putChar(key.ch);
            break;
        case KeyEvent::Kind::Backspace:
            if (line.empty()) break;
            line.pop_back();
            if (pendingWrap_) {
                pendingWrap_ = false;
            } else if (screen_.cursorCol > 1) {
                --screen_.cursorCol;
            } else if (screen_.cursorRow > 1) {
                --screen_.cursorRow;
                screen_.cursorCol = screen_.geometry.cols;
            }
            drawGlyph(screen_.cursorRow, screen_.cursorCol, ' ');
            break;
        case KeyEvent::Kind::Enter:
            screen_.lineInputActive = false;
            lineBreak();
            return line;
        default:
            break;
        }
    }
}

std::string Console::inputText(std::string_view prompt) {
    for (;;) {
        if (auto value = parseTextEntry(readLine(prompt))) return *value;
        lineBreak();
        printInline("Redo from start");
        lineBreak();
    }
}

std::int16_t Console::inputNumber(std::string_view prompt) {
    for (;;) {
        const NumberEntry entry = parseNumberEntry(readLine(prompt));
        if (entry.status == NumberEntry::Status::Ok) return entry.value;
        if (entry.status == NumberEntry::Status::Overflow) {
            lineBreak();
            printInline("Overflow");
        }
        lineBreak();
        printInline("Redo from start");
        lineBreak();
    }
}

float Console::timerSeconds() {
    const double seconds = host_.secondsSinceMidnight();
    return static_cast<float>(std::floor(seconds * 100.0) / 100.0);
}

void Console::endProgram() {
    screen_.lineInputActive = false;
    setMode(ScreenMode::StartupText);
    present();
    host_.programEnding(screen_);
    throw ProgramEnd{0};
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
