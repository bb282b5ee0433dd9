#pragma once
// Where a textured quad in pixel space is a plain copy of its image: moved,
// scaled, turned or mirrored, with its sides at right angles. SDL copies such a
// quad exactly; other (skewed) quads must go as triangles. SDL's software
// triangle filler also shifts the texture across the second triangle of a large
// upscaled quad, and every full-screen background is one.
#include <SDL.h>

#include <optional>

namespace eng::sdl {

struct CopyPlacement {
    SDL_FRect destination;
    double degrees;
    SDL_RendererFlip flip;
};

// `v` in the order bottom-left, bottom-right, top-right, top-left of the image;
// nothing when the quad is skewed or empty.
std::optional<CopyPlacement> copyPlacement(const SDL_Vertex (&v)[4]);

}  // namespace eng::sdl
