/*
 * Keeps the sound calls as plain state that can be queried later. An effect has an entry in
 * effects_ under its id from its start until it is stopped or finished, while played_ only grows
 * and music_ holds the latest music. Pausing sets a flag on the entry, and the queries read those
 * flags.
 */
#include "engine/audio/RecordingSoundBackend.h"

#include "engine/audio/SoundEngine.h"

#include <memory>

namespace eng {

void RecordingSoundBackend::playEffect(unsigned id, const std::string& file, bool loop) {
    effects_[id] = Effect{file, loop, false};
    played_.push_back(file);
}

void RecordingSoundBackend::pauseAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = true;
}

void RecordingSoundBackend::resumeAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = false;
}

void RecordingSoundBackend::playMusic(const std::string& file, bool loop) {
    music_ = Music{file, loop, true, false};
}

void RecordingSoundBackend::setPaused(unsigned id, bool paused) {
    // Uses find() because operator[] would add an entry for an unknown id, which would then count
    // as playing.
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = paused;
}

std::vector<unsigned> RecordingSoundBackend::effectsWhere(bool paused) const {
    std::vector<unsigned> ids;
    // The map runs by ascending id, which is starting order as long as ids count upwards.
    for (const auto& [id, effect] : effects_) {
        if (effect.paused == paused) ids.push_back(id);
    }
    return ids;
}

std::vector<unsigned> RecordingSoundBackend::playingEffects() const {
    return effectsWhere(false);
}
std::vector<unsigned> RecordingSoundBackend::pausedEffects() const {
    return effectsWhere(true);
}

bool RecordingSoundBackend::isEffectLooped(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.loop;
}

std::string RecordingSoundBackend::effectFile(unsigned id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? std::string() : it->second.file;
}

RecordingSoundBackend& useRecordingAudio() {
    auto backend = std::make_unique<RecordingSoundBackend>();
    // Taken before the move, which leaves the pointer null but the object where it is.
    RecordingSoundBackend& recording = *backend;
    setAudioBackend(std::move(backend));
    return recording;
}

}  // namespace eng
