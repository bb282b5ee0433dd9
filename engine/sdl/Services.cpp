/*
 * Fills the engine's texture cache, text measurer and audio slots with SDL versions; without an
 * audio device the back end set is null.
 */
#include "engine/sdl/Services.h"

#include "engine/audio/SoundEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/MixerSoundBackend.h"
#include "engine/sdl/SdlTextureCache.h"

#include <memory>

namespace eng::sdl {

void installServices(bool audioDevice) {
    setTextureCache(std::make_shared<SdlTextureCache>());
    installTextMeasurer();
    setAudioBackend(audioDevice ? MixerSoundBackend::open() : nullptr);
}

}  // namespace eng::sdl
