// SDL key codes and modifier states mapped onto the window's own key names.
#pragma once

#include <SDL.h>

#include "frontends/window/key_map.hpp"

namespace kukka::window {

Key keyOf(SDL_Keycode code);
Modifiers modifiersOf(Uint16 mod);

}  // namespace kukka::window
