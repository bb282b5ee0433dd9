#pragma once
// The game's sound calls. Every call is traced ("sound" and "music" events)
// here, once, whatever back end plays it; volumes are traced as given and
// clamped to 0..1 before they reach the back end.
#include "engine/audio/SoundBackend.h"

#include <memory>
#include <string>

namespace eng {

class SoundEngine {
public:
    // nullptr means the silent back end.
    explicit SoundEngine(std::unique_ptr<SoundBackend> backend = nullptr);

    // The id addresses this effect only; ids are never reused.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);

    // Ids keep counting across back ends, so an old id never names a new effect.
    void setBackend(std::unique_ptr<SoundBackend> backend);

private:
    // Trace, then forward to the back end.
    void byId(const char* op, unsigned id, void (SoundBackend::*call)(unsigned));
    void simple(const char* ev, const char* op, void (SoundBackend::*call)());
    void volumeOf(const char* ev, float volume, void (SoundBackend::*call)(float));

    std::unique_ptr<SoundBackend> backend_;
    unsigned lastId_ = 0;
};

// The one sound engine of the run.
SoundEngine& audio();
// Replaces its back end; nullptr installs the silent one.
void setAudioBackend(std::unique_ptr<SoundBackend> backend);

}  // namespace eng
