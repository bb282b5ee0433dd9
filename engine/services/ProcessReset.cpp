/*
 * Resets the director first, while the texture cache and audio back end are still installed, then
 * the other services. Seeding with 1 gives each run the same random sequence.
 */
#include "engine/services/ProcessReset.h"

#include "engine/audio/SoundEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Settings.h"

namespace eng {

void resetProcessServices() {
    Director::instance().reset();
    clock().reset();
    seedRandom(1);
    setTextureCache(nullptr);
    setAudioBackend(nullptr);
    closeSettings();
    trace::setSink(nullptr);
    assets::setRoot({});
}

}  // namespace eng
