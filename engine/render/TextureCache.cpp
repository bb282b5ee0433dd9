/*
 * Gives every lookup one shared cache, held in a function-local static, and supplies a default
 * whose textures have a name and a size but no pixels. A name gets its texture on first request
 * and the same object after that.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/FixedSizeTextureCache.h"

namespace eng {
namespace {

class SizedTexture : public Texture {
public:
    SizedTexture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::string& name() const override { return name_; }

private:
    std::string name_;
    int width_, height_;
};

std::shared_ptr<TextureCache>& installed() {
    static std::shared_ptr<TextureCache> cache = std::make_shared<FixedSizeTextureCache>();
    return cache;
}

}  // namespace

TexturePtr FixedSizeTextureCache::addImage(const std::string& name) {
    if (auto it = cached_.find(name); it != cached_.end()) return it->second;
    auto size = sizes_.find(name);
    // A name with no entry in sizes_ becomes 64 by 64.
    auto [w, h] = size == sizes_.end() ? std::pair{64, 64} : size->second;
    return cached_[name] = std::make_shared<SizedTexture>(name, w, h);
}

TextureCache& textureCache() {
    return *installed();
}

void setTextureCache(std::shared_ptr<TextureCache> cache) {
    // Null installs a fresh default, so textureCache() can dereference without a check.
    installed() = cache ? std::move(cache) : std::make_shared<FixedSizeTextureCache>();
}

}  // namespace eng
