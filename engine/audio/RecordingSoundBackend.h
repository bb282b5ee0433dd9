#pragma once
// A back end for tests: plays nothing and remembers what would be heard.
// Effects stay playing until stopped or until a test ends them with
// finishEffect(), as a one-shot effect would end by itself.
#include "engine/audio/SoundBackend.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class RecordingSoundBackend : public SoundBackend {
public:
    void playEffect(unsigned id, const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override { effects_.erase(id); }
    void pauseEffect(unsigned id) override { setPaused(id, true); }
    void resumeEffect(unsigned id) override { setPaused(id, false); }
    void stopAllEffects() override { effects_.clear(); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { music_.playing = music_.paused = false; }
    void pauseMusic() override { music_.paused = music_.playing; }
    void resumeMusic() override { music_.paused = false; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    // The effect reached its end by itself.
    void finishEffect(unsigned id) { effects_.erase(id); }

    // Ids of effects that are audible now, oldest first.
    std::vector<unsigned> playingEffects() const;
    // Ids of effects started and paused, oldest first.
    std::vector<unsigned> pausedEffects() const;
    bool isEffectLooped(unsigned id) const;
    // The file of a playing or paused effect; empty otherwise.
    std::string effectFile(unsigned id) const;
    // Every effect file started, in order, including stopped ones.
    const std::vector<std::string>& playedEffectFiles() const { return played_; }
    float effectsVolume() const { return effectsVolume_; }

    bool isMusicPlaying() const { return music_.playing && !music_.paused; }
    bool isMusicPaused() const { return music_.playing && music_.paused; }
    // The music started last (still named after it stops).
    const std::string& musicFile() const { return music_.file; }
    bool isMusicLooped() const { return music_.loop; }
    float musicVolume() const { return musicVolume_; }

private:
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };
    struct Music {
        std::string file;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };

    void setPaused(unsigned id, bool paused);
    std::vector<unsigned> effectsWhere(bool paused) const;

    std::map<unsigned, Effect> effects_;
    std::vector<std::string> played_;
    Music music_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

// Installs a recording back end as the run's sound back end and returns it
// (valid until the back end is replaced).
RecordingSoundBackend& useRecordingAudio();

}  // namespace eng
