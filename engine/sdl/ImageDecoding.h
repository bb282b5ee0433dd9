#pragma once
// Encoded image bytes (PNG, by content) to pixels, and the placeholder shown
// for an image that cannot be used.
#include "engine/sdl/Surface.h"

#include <string>
#include <string_view>

namespace eng::sdl {

// Null with `error` set when the bytes are not an image SDL_image can read, or
// when the image is larger than the renderer draws (a PNG is refused from its
// header alone, before any pixels are allocated).
SurfacePtr decodeImage(std::string_view bytes, std::string& error);

// A 64 x 64 magenta and grey checker: plainly visible, a sane size to touch.
SurfacePtr checkerPlaceholder();

}  // namespace eng::sdl
