// What a key press in the window means: a key for the program, a window shortcut, or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/host.hpp"

namespace kukka::window {

// The keys the window tells apart; the SDL layer maps its key codes onto these.
enum class Key {
    Enter,
    KeypadEnter,
    Backspace,
    F5,
    F11,
    C,             // the letters of the copy and paste shortcuts
    V,
    Printable,     // brings its character by text input
    KeypadDigit,   // digits and point of the keypad: text with Num Lock, else a plain key
    Shift,
    Ctrl,
    Alt,
    System,        // the logo keys: the desktop's, never the program's
    Other,
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
};

enum class KeyAction {
    None,             // nothing for the program (its character, if any, comes as text)
    Enter,
    Backspace,
    Other,
    ToggleFullscreen,
    CopyText,
    Paste,
    SaveScreenshot,
};

KeyAction actionFor(Key key, Modifiers mods, bool repeat);

constexpr bool isModifier(Key key) { return key == Key::Shift || key == Key::Ctrl || key == Key::Alt; }

// Tells a lone Shift, Ctrl or Alt (pressed and released with no other key in
// between) from one that is part of a combination such as Ctrl+Shift+C.
class LoneModifier {
public:
    void keyDown(Key key);
    // True when this release completes a lone press.
    bool keyUp(Key key);
    void reset();

private:
    static unsigned bit(Key key);
    unsigned held_ = 0;
    std::optional<Key> pending_;
};

// Typed text as keys: each character in code page 437, others skipped; a press
// that brings no such character is still a key (Other), so it ends waits.
std::vector<KeyEvent> textKeys(std::string_view utf8, Nanos at);

// Pasted text as keys: a line break (CR, LF or CR LF) is Enter, characters
// outside code page 437 and control characters are skipped.
std::vector<KeyEvent> pasteKeys(std::string_view utf8, Nanos at);

}  // namespace kukka::window
