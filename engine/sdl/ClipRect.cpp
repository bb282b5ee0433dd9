/*
 * Turns two float corners into a whole-pixel rectangle and, given an enclosing clip, reduces it to
 * the area both share.
 */
#include "engine/sdl/ClipRect.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

SDL_Rect clipRect(SDL_FPoint topLeft, SDL_FPoint bottomRight, const SDL_Rect* outer) {
    SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                  0, 0};
    // Corners from x 10.6 to 20.2 give x 10 and width 21 - 10 = 11; reversed corners give 0.
    clip.w = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - clip.x);
    clip.h = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - clip.y);
    if (!outer) return clip;
    SDL_Rect inner{};
    if (!SDL_IntersectRect(outer, &clip, &inner)) inner = {clip.x, clip.y, 0, 0};
    return inner;
}

}  // namespace eng::sdl
