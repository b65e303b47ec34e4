// Maps SDL key codes onto the window's key names.
#include "frontends/window/sdl_keys.hpp"

namespace kukka::window {

Key keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_RETURN:
    case SDLK_RETURN2: return Key::Enter;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F5: return Key::F5;
    case SDLK_F11: return Key::F11;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE: return Key::Alt;  // AltGr is the right Alt of the PC keyboard
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_APPLICATION: return Key::System;
    case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4:
    case SDLK_KP_5: case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9:
    case SDLK_KP_PERIOD:
    case SDLK_KP_COMMA: return Key::KeypadDigit;
    case SDLK_KP_DIVIDE:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS:
    case SDLK_KP_PLUS: return Key::Printable;
    default: break;
    }
    // Key codes without the scancode bit are the characters the layout gives the key.
    if ((code & SDLK_SCANCODE_MASK) == 0 && code >= 0x20 && code != 0x7F) return Key::Printable;
    return Key::Other;
}

Modifiers modifiersOf(Uint16 mod) {
    Modifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
    m.numLock = (mod & KMOD_NUM) != 0;
    return m;
}

}  // namespace kukka::window
