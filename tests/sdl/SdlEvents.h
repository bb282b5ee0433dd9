#pragma once
// SDL input events as a window would receive them.
#include <SDL.h>

namespace eng::testing {

inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                             Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace eng::testing
