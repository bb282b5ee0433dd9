#include "bench/game/DecodeLog.h"

#include "engine/core/Assets.h"
#include "engine/sdl/ImageDecoding.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

// A hit returns the cached texture; only a miss decodes, so only misses are logged.
eng::TexturePtr DecodeLog::addImage(const std::string& name) {
    std::size_t before = cachedCount();
    auto texture = SdlTextureCache::addImage(name);
    if (cachedCount() > before) names_.push_back(name);
    return texture;
}

eng::TexturePtr DecodeLog::addImageData(const std::string& key, const std::string& encoded) {
    std::size_t before = cachedCount();
    auto texture = SdlTextureCache::addImageData(key, encoded);
    if (cachedCount() > before) embedded_.push_back(encoded);
    return texture;
}

void DecodeLog::clearLog() {
    names_.clear();
    embedded_.clear();
    files_.clear();
}

void DecodeLog::readFiles() {
    files_.clear();
    for (const std::string& name : names_) files_.push_back(eng::assets::read(name).value_or(""));
}

std::vector<eng::sdl::SurfacePtr> DecodeLog::decodeAll() const {
    std::vector<eng::sdl::SurfacePtr> kept;
    auto decode = [&](const std::string& bytes) {
        std::string error;
        auto surface = eng::sdl::decodeImage(bytes, error);
        if (!surface) {
            // The game showed a placeholder for this one (a missing or bad image):
            // there is no decoding to compare with, and the pack is expected whole.
            std::fprintf(stderr, "DecodeLog: %s\n", error.c_str());
            std::abort();
        }
        kept.push_back(std::move(surface));
    };
    for (const std::string& bytes : files_) decode(bytes);
    for (const std::string& bytes : embedded_) decode(bytes);
    return kept;
}

}  // namespace bench
