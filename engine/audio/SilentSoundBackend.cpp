#include "engine/audio/SilentSoundBackend.h"

#include "engine/core/Assets.h"

namespace eng {

void SilentSoundBackend::check(const std::string& file) {
    if (readable_.contains(file)) return;
    if (assets::read(file)) readable_.insert(file);
}

}  // namespace eng
