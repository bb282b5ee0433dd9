#pragma once
// The SDL texture cache that also logs every image it decodes, so a benchmark
// can time decoding those same images alone.
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/Surface.h"

#include <string>
#include <vector>

namespace bench {

class DecodeLog : public eng::sdl::SdlTextureCache {
public:
    eng::TexturePtr addImage(const std::string& name) override;
    eng::TexturePtr addImageData(const std::string& key, const std::string& encoded) override;

    // Forgets the images decoded so far.
    void clearLog();
    std::size_t decodedCount() const { return names_.size() + embedded_.size(); }
    // Reads the logged image files (not timed: the decoding is).
    void readFiles();
    // Decodes every logged image again, outside the cache, and returns them all:
    // kept together, as a level keeps its images (memory freed by one decode and
    // reused warm by the next would make the baseline cheaper than it is); the
    // caller frees them outside its timing.
    std::vector<eng::sdl::SurfacePtr> decodeAll() const;

private:
    std::vector<std::string> names_;     // decoded from asset files
    std::vector<std::string> embedded_;  // encoded bytes handed over (particle textures)
    std::vector<std::string> files_;     // the bytes of names_, after readFiles()
};

}  // namespace bench
