#pragma once
// A clip in pixels, from its top-left and bottom-right corners, nested inside
// `outer` when clips nest (null: the outermost). Corners round outwards. An
// empty intersection keeps its corner with size 0: an empty clip shows nothing.
#include <SDL.h>

namespace eng::sdl {

SDL_Rect clipRect(SDL_FPoint topLeft, SDL_FPoint bottomRight, const SDL_Rect* outer);

// SDL reads an empty clip rectangle as "no clipping", so drawing under one must be skipped.
inline bool isEmptyClip(const SDL_Rect& clip) {
    return clip.w == 0 || clip.h == 0;
}

}  // namespace eng::sdl
