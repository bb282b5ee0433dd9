#pragma once
// What a sound device does for the SoundEngine. The engine hands out the ids
// and traces every call, so a back end only plays.
#include <string>

namespace eng {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // `id` is new on every call and never reused in the run.
    virtual void playEffect(unsigned id, const std::string& file, bool loop) = 0;
    // Ids that are unknown, finished or stale must be ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Already clamped to 0..1.
    virtual void setEffectsVolume(float volume) = 0;

    // Starting music always makes it audible, even after a pause.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Already clamped to 0..1.
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace eng
