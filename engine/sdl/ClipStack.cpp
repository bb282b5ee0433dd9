/*
 * Keeps nested clips already intersected: push cuts the new rectangle to the current top before
 * storing it, so the top alone accounts for the clips around it, and pop brings back the previous
 * one.
 */
#include "engine/sdl/ClipStack.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

void ClipStack::push(SDL_FPoint topLeft, SDL_FPoint bottomRight) {
    SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                  0, 0};
    clip.w = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - clip.x);
    clip.h = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - clip.y);
    if (const SDL_Rect* outer = innermost()) {
        SDL_Rect inner{};
        if (!SDL_IntersectRect(outer, &clip, &inner)) inner = {clip.x, clip.y, 0, 0};
        clip = inner;
    }
    // `outer` points into clips_, which this call may reallocate, so it must not be used
    // afterwards.
    clips_.push_back(clip);
}

void ClipStack::pop() {
    if (!clips_.empty()) clips_.pop_back();
}

bool ClipStack::clippedAway() const {
    return !clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0);
}

}  // namespace eng::sdl
