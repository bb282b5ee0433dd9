#pragma once
// A texture whose decoded pixels stay in memory, so images load and keep their
// size with no video device. Each renderer that draws it gets its own upload,
// made on first use and freed with the texture (or with the renderer).
#include "engine/render/Texture.h"
#include "engine/sdl/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::sdl {

// Identifies a live SDL renderer; uploads to a renderer whose token has
// expired were freed with it.
using RendererToken = std::shared_ptr<SDL_Renderer*>;

class SdlTexture : public Texture {
public:
    // `pixels` may be null: an empty texture that draws nothing.
    SdlTexture(std::string name, SurfacePtr pixels, bool placeholder = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return pixels_ ? pixels_->w : 0; }
    int height() const override { return pixels_ ? pixels_->h : 0; }
    const std::string& name() const override { return name_; }
    bool isPlaceholder() const override { return placeholder_; }
    const SDL_Surface* pixels() const { return pixels_.get(); }

    // The upload on the renderer `token` names; null for an empty texture or when SDL refuses.
    SDL_Texture* uploadTo(const RendererToken& token) const;

private:
    struct Upload {
        std::weak_ptr<SDL_Renderer*> renderer;
        SDL_Texture* texture;
    };

    std::string name_;
    SurfacePtr pixels_;
    bool placeholder_;
    mutable std::vector<Upload> uploads_;
};

}  // namespace eng::sdl
