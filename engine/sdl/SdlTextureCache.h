#pragma once
// Images by asset name, decoded with SDL_image from the asset root. Works with
// no video device: textures keep their pixels and upload when first drawn.
// removeAll() drops only the cache's references; a sprite keeps its texture.
#include "engine/render/TextureCache.h"

#include <string>
#include <unordered_map>

namespace eng::sdl {

class SdlTextureCache : public TextureCache {
public:
    // A missing or unreadable image is reported once and cached as the placeholder.
    TexturePtr addImage(const std::string& name) override;
    TexturePtr addImageData(const std::string& key, const std::string& encoded) override;
    void removeAll() override { cached_.clear(); }
    std::size_t cachedCount() const { return cached_.size(); }

private:
    TexturePtr cache(const std::string& name, const std::string& encoded);

    std::unordered_map<std::string, TexturePtr> cached_;
};

}  // namespace eng::sdl
