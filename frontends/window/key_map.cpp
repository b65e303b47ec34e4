// Key actions, lone modifiers and text to code page 437 keys.
#include "frontends/window/key_map.hpp"

#include "console/cp437.hpp"
#include "frontends/window/paste_queue.hpp"

namespace kukka::window {

KeyAction actionFor(Key key, Modifiers mods, bool repeat) {
    switch (key) {
    case Key::Enter:
    case Key::KeypadEnter:
        // A held Alt+Enter toggles once, and its repeats are swallowed instead of reaching the
        // program as Enter.
        if (mods.alt) return repeat ? KeyAction::None : KeyAction::ToggleFullscreen;
        return KeyAction::Enter;
    case Key::Backspace:
        return KeyAction::Backspace;
    case Key::F11:
        return repeat ? KeyAction::None : KeyAction::ToggleFullscreen;
    case Key::F5:
        if (mods.ctrl) return repeat ? KeyAction::None : KeyAction::SaveScreenshot;
        return KeyAction::Other;
    case Key::C:
    case Key::V:
        if (mods.ctrl && mods.shift && !mods.alt) {
            if (repeat) return KeyAction::None;
            return key == Key::C ? KeyAction::CopyText : KeyAction::Paste;
        }
        // Without the exact shortcut, C and V are letters like the others: Ctrl+C is Other, while
        // a plain c is None here and comes as text.
        [[fallthrough]];
    case Key::Printable:
        // Ctrl with a letter brings no text, but it is still a key press; with
        // Alt as well it may be AltGr, whose text does come.
        return mods.ctrl && !mods.alt ? KeyAction::Other : KeyAction::None;
    case Key::KeypadDigit:
        return mods.numLock ? KeyAction::None : KeyAction::Other;
    case Key::Shift:
    case Key::Ctrl:
    case Key::Alt:
    case Key::System:
        return KeyAction::None;
    case Key::Other:
        break;
    }
    return KeyAction::Other;
}

unsigned LoneModifier::bit(Key key) {
    switch (key) {
    case Key::Shift: return 1;
    case Key::Ctrl: return 2;
    case Key::Alt: return 4;
    default: return 0;
    }
}

void LoneModifier::keyDown(Key key) {
    if (!isModifier(key)) {
        pending_.reset();
        return;
    }
    // Tested before the key's own bit is set: only a press with no modifier held can be lone.
    // Shift then Ctrl leaves nothing pending, so neither release counts. A repeated keyDown for a
    // held modifier would also cancel it.
    if (held_ == 0) pending_ = key;
    else pending_.reset();
    held_ |= bit(key);
}

bool LoneModifier::keyUp(Key key) {
    if (!isModifier(key)) return false;
    held_ &= ~bit(key);
    if (pending_ != key) return false;
    pending_.reset();
    return true;
}

// A release that never arrives would leave its bit in held_, and later presses of other modifiers
// would not count as lone.
void LoneModifier::reset() {
    held_ = 0;
    pending_.reset();
}

std::vector<KeyEvent> textKeys(std::string_view utf8, Nanos at) {
    std::vector<KeyEvent> keys;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // decodeUtf8 moves i past the character it reads, which is what ends the loop.
        const char32_t cp = detail::decodeUtf8(utf8, i);
        if (auto byte = unicodeToCp437(cp)) keys.push_back(KeyEvent::character(*byte, at));
    }
    // "€" alone gives one Other, "a€" just the a, and empty text no key.
    if (keys.empty() && !utf8.empty()) keys.push_back(KeyEvent::of(KeyEvent::Kind::Other, at));
    return keys;
}

std::vector<KeyEvent> pasteKeys(std::string_view utf8, Nanos at) {
    PasteQueue paste;
    paste.add(utf8, at);
    // Each key uses up at least one byte, so the byte count is limit enough to empty the queue in
    // one call.
    return paste.take(utf8.size());
}

}  // namespace kukka::window
