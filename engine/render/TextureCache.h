#pragma once
// Images by asset name. removeAll() drops only the cache's own references:
// a sprite that still shows a texture keeps it alive.
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace eng {

class TextureCache {
public:
    virtual ~TextureCache() = default;
    // Never null: a missing or unreadable image yields a visible placeholder
    // (reported once through eng::assets).
    virtual TexturePtr addImage(const std::string& name) = 0;
    // An image decoded from encoded bytes (PNG) held in memory, cached under `key`
    // (particle files embed their texture this way).
    virtual TexturePtr addImageData(const std::string& key, const std::string& encoded) = 0;
    virtual void removeAll() = 0;
};

// The cache every sprite loads through. Until one is installed, a cache of
// fixed-size placeholder textures is used (tests of the scene graph need no SDL).
TextureCache& textureCache();
void setTextureCache(std::shared_ptr<TextureCache> cache);

}  // namespace eng
