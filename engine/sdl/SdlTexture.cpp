/*
 * Keeps one decoded surface and a list of uploads, one per live renderer token, creating an upload
 * when a renderer first asks for it.
 */
#include "engine/sdl/SdlTexture.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng::sdl {

SdlTexture::SdlTexture(std::string name, SurfacePtr pixels, bool placeholder)
    : name_(std::move(name)), pixels_(std::move(pixels)), placeholder_(placeholder) {}

SdlTexture::~SdlTexture() {
    for (const Upload& upload : uploads_) {
        // An expired token means the renderer has already freed this upload; destroying it again
        // would be a double free.
        if (!upload.renderer.expired()) SDL_DestroyTexture(upload.texture);
    }
}

SDL_Texture* SdlTexture::uploadTo(const RendererToken& token) const {
    if (!pixels_) return nullptr;
    // Stale records are only dropped, not destroyed, since their uploads went with their renderer.
    std::erase_if(uploads_, [](const Upload& upload) { return upload.renderer.expired(); });
    auto found = std::find_if(uploads_.begin(), uploads_.end(), [&](const Upload& upload) {
        return upload.renderer.lock() == token;
    });
    if (found != uploads_.end()) return found->texture;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(*token, pixels_.get());
    if (!texture) {
        log::engineOnce("upload:" + name_, "cannot upload image " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    uploads_.push_back({token, texture});
    return texture;
}

}  // namespace eng::sdl
