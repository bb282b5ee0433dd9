#pragma once
// A texture cache with no pixels: every image is a placeholder of a size given
// per name (default 64 x 64). The scene graph's tests and tools that only need
// sizes use it; the SDL layer installs the real one.
#include "engine/render/TextureCache.h"

#include <map>

namespace eng {

class FixedSizeTextureCache : public TextureCache {
public:
    void setSize(const std::string& name, int width, int height) { sizes_[name] = {width, height}; }

    TexturePtr addImage(const std::string& name) override;
    TexturePtr addImageData(const std::string& key, const std::string&) override {
        return addImage(key);
    }
    void removeAll() override { cached_.clear(); }
    std::size_t cachedCount() const { return cached_.size(); }

private:
    std::map<std::string, std::pair<int, int>> sizes_;
    std::map<std::string, TexturePtr> cached_;
};

}  // namespace eng
