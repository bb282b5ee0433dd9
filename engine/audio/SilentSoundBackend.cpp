/*
 * Reads and checks a sound file's bytes when it is played, and remembers names that passed to skip
 * later reads.
 */
#include "engine/audio/SilentSoundBackend.h"

#include "engine/audio/SoundStream.h"
#include "engine/core/Assets.h"

namespace eng {

void SilentSoundBackend::check(const std::string& file) {
    if (readable_.contains(file)) return;
    auto bytes = assets::read(file);
    if (!bytes) return;
    if (auto problem = soundProblem(*bytes)) {
        assets::reportBad(file, *problem);
        return;
    }
    readable_.insert(file);
}

}  // namespace eng
