/*
 * Draws the scene into a surface in memory. The constructor creates the surface and a renderer
 * that targets it, render draws a frame, screenshot renders afresh and saves the result, and
 * pixelAt reads whatever was drawn last. When setup fails renderer_ stays null, so render does
 * nothing and screenshot returns false.
 */
#include "engine/sdl/Offscreen.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <SDL_image.h>

#include <cmath>

namespace eng::sdl {

Offscreen::Offscreen(Size points) {
    int width = std::max(1, static_cast<int>(std::lround(points.width)));
    int height = std::max(1, static_cast<int>(std::lround(points.height)));
    // This format has four bytes per pixel and no alpha, which lets pixelAt read a Uint32 and get
    // alpha 255.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    SDL_Renderer* software = surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr;
    if (!software) {
        log::engine(std::string("cannot draw offscreen (") + SDL_GetError() +
                    "): screenshots fail");
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(software, points);
}

void Offscreen::render() {
    if (!renderer_) return;
    renderer_->beginFrame();
    Director::instance().drawScene(*renderer_);
    renderer_->present();
}

bool Offscreen::screenshot(const std::filesystem::path& path) {
    if (!renderer_) {
        log::engine("cannot write screenshot " + path.string() + ": no offscreen surface");
        return false;
    }
    render();
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        log::engine("cannot write screenshot " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color4B Offscreen::pixelAt(Vec2 point) const {
    if (!surface_) return {0, 0, 0, 255};
    int x = static_cast<int>(std::floor(point.x));
    // GL y counts from the bottom: in a surface 320 high, y 0 is row 319.
    int y = surface_->h - 1 - static_cast<int>(std::floor(point.y));
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 255};
    // The pitch is in bytes, so the row is found through a byte pointer before the cast to pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Color4B color;
    SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace eng::sdl
