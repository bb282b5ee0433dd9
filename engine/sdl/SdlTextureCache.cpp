/*
 * Looks images up by name, and on a miss decodes them and stores the result, so later requests
 * share one texture. Failures store a checker placeholder the same way, so callers get a texture
 * either way.
 */
#include "engine/sdl/SdlTextureCache.h"

#include "engine/core/Assets.h"
#include "engine/sdl/ImageDecoding.h"
#include "engine/sdl/SdlTexture.h"

#include <memory>

namespace eng::sdl {
namespace {

TexturePtr placeholder(const std::string& name) {
    return std::make_shared<SdlTexture>(name, checkerPlaceholder(), true);
}

}  // namespace

TexturePtr SdlTextureCache::addImage(const std::string& name) {
    if (auto it = cached_.find(name); it != cached_.end()) return it->second;
    auto bytes = assets::read(name);
    // Caching the placeholder spares later requests another read of the asset.
    if (!bytes) return cached_[name] = placeholder(name);
    return cache(name, *bytes);
}

TexturePtr SdlTextureCache::addImageData(const std::string& key, const std::string& encoded) {
    // Keys share one map with asset names; an existing entry wins even if the encoded bytes
    // differ.
    if (auto it = cached_.find(key); it != cached_.end()) return it->second;
    return cache(key, encoded);
}

TexturePtr SdlTextureCache::cache(const std::string& name, const std::string& encoded) {
    std::string error;
    SurfacePtr pixels = decodeImage(encoded, error);
    if (!pixels) {
        assets::reportBad(name, error);
        return cached_[name] = placeholder(name);
    }
    return cached_[name] = std::make_shared<SdlTexture>(name, std::move(pixels));
}

}  // namespace eng::sdl
