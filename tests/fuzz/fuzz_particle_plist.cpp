// Reads any bytes as a particle property list; what reads decodes its
// embedded image and runs its emitter for a few frames.
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleEmitter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto read = eng::particles::readParticlePlist(text);
    if (!read.config) return 0;
    std::string error;
    eng::particles::decodeEmbeddedImage(read.config->textureImageData, error);
    eng::particles::ParticleEmitter emitter(*read.config);
    for (float dt : {0.016f, 0.5f, 3.0f, 0.016f}) emitter.update(dt, {1, 2});
    if (emitter.particles().size() > static_cast<std::size_t>(eng::particles::kMaxParticles)) {
        __builtin_trap();
    }
    return 0;
}
