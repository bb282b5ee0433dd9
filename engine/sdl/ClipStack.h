#pragma once
// Nested clips in pixels, as SDL takes them: each clip from its top-left and
// bottom-right corners (rounded outwards), inside the one around it. An empty
// intersection keeps its corner with size 0; SDL reads an empty rectangle as
// "no clipping", so drawing under an empty clip must be skipped (clippedAway).
#include <SDL.h>

#include <vector>

namespace eng::sdl {

class ClipStack {
public:
    void push(SDL_FPoint topLeft, SDL_FPoint bottomRight);
    void pop();
    void clear() { clips_.clear(); }
    // The clip to set now; null: none.
    const SDL_Rect* innermost() const { return clips_.empty() ? nullptr : &clips_.back(); }
    bool clippedAway() const;

private:
    std::vector<SDL_Rect> clips_;
};

}  // namespace eng::sdl
