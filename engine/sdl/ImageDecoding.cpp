#include "engine/sdl/ImageDecoding.h"

#include <SDL_image.h>

namespace eng::sdl {
namespace {
constexpr int kPlaceholderSize = 64;
constexpr int kCheckerCell = 8;
}  // namespace

SurfacePtr decodeImage(std::string_view bytes, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr image(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!image) error = SDL_GetError();
    return image;
}

SurfacePtr checkerPlaceholder() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    Uint32 grey = SDL_MapRGBA(surface->format, 64, 64, 64, 255);
    for (int y = 0; y < kPlaceholderSize; y += kCheckerCell) {
        for (int x = 0; x < kPlaceholderSize; x += kCheckerCell) {
            SDL_Rect cell{x, y, kCheckerCell, kCheckerCell};
            bool even = (x / kCheckerCell + y / kCheckerCell) % 2 == 0;
            SDL_FillRect(surface.get(), &cell, even ? magenta : grey);
        }
    }
    return surface;
}

}  // namespace eng::sdl
