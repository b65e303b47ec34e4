// The keyboard queue and line input; the screen is presented before every wait for a key.
#include "console/console.hpp"
#include "console/line_parse.hpp"

namespace kukka {

void Console::present() {
    // With input waiting, the screens between keys are skipped: a flood runs at the
    // program's speed, not the drawing's. The damage adds up for the next present.
    if (lastPresent_ && host_.now() - *lastPresent_ < kFloodPresentGap && host_.inputQueued()) return;
    presentNow();
}

void Console::presentNow() {
    host_.present(screen_, damage_);
    // Damage is cleared only after the host has been given it. The time is read after the call, so
    // the flood gap counts from the end of the drawing.
    damage_ = Damage{};
    lastPresent_ = host_.now();
}

void Console::handleClose(const KeyEvent& key) {
    // endProgram throws, so callers go on only with events that are not Close.
    if (key.kind == KeyEvent::Kind::Close) endProgram();
}

void Console::enqueue(const KeyEvent& key) {
    // The sixteenth waiting key is dropped and the fifteen older ones stay.
    if (queue_.size() >= kKeyQueueCapacity) {
        host_.beep();
        return;
    }
    queue_.push_back(key);
}

KeyEvent Console::nextKey() {
    // Keys typed ahead are taken without presenting. Close and Modifier events need no check here,
    // because sleepSeconds filters them out before it calls enqueue.
    if (!queue_.empty()) {
        KeyEvent key = queue_.front();
        queue_.pop_front();
        return key;
    }
    present();
    for (;;) {
        std::optional<KeyEvent> key = host_.waitEvent(std::nullopt);
        // A wait without a deadline may still come back empty; it is simply started again.
        if (!key) continue;
        handleClose(*key);
        if (key->kind != KeyEvent::Kind::Modifier) return *key;
        present();  // a skipped screen is shown before the next wait blocks
    }
}

void Console::waitForEnter() {
    screen_.enterAwaited = true;
    // Other keys are thrown away, including those typed ahead, and a queued Enter ends the wait at
    // once.
    while (nextKey().kind != KeyEvent::Kind::Enter) {
    }
    screen_.enterAwaited = false;
}

// Keeps line and the echoed text in step: each accepted character is both stored and drawn, and
// each Backspace undoes both.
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
            // After a character in the last column the cursor still stands on it, so dropping the
            // pending wrap is enough. Otherwise the cursor steps left, or from column 1 to the end
            // of the row above.
            if (pendingWrap_) {
                pendingWrap_ = false;
            } else if (screen_.cursorCol > 1) {
                --screen_.cursorCol;
            } else if (screen_.cursorRow > 1) {
                --screen_.cursorRow;
                screen_.cursorCol = screen_.geometry.cols;
            }
            // drawGlyph is used and not putChar, because the cursor must stay on the erased cell
            // for the next character.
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
        // readLine has already moved to a new row, so this break leaves a blank row before the
        // message.
        lineBreak();
        printInline("Redo from start");
        lineBreak();
    }
}

std::int16_t Console::inputNumber(std::string_view prompt) {
    for (;;) {
        const NumberEntry entry = parseNumberEntry(readLine(prompt));
        if (entry.status == NumberEntry::Status::Ok) return entry.value;
        // An overflow gets its own message first, then the same request to retype as other bad
        // input.
        if (entry.status == NumberEntry::Status::Overflow) {
            lineBreak();
            printInline("Overflow");
        }
        lineBreak();
        printInline("Redo from start");
        lineBreak();
    }
}

}  // namespace kukka
