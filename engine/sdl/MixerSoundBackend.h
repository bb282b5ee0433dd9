#pragma once
// Sound through SDL_mixer. Each effect id owns the channel it started on until
// a newer effect takes that channel, so a stale id never touches a newer sound.
// Files are decoded by their content (the game's ".mo3" and ".mp5" files are
// MP3s), effects are decoded once per name, and a missing or broken file is
// reported and plays as silence.
#include "engine/audio/SoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::sdl {

class MixerSoundBackend : public SoundBackend {
public:
    // The mixer on the default audio device, or (after one log line) the
    // silent back end when no device opens.
    static std::unique_ptr<SoundBackend> open();
    ~MixerSoundBackend() override;
    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

    void playEffect(unsigned id, const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void setEffectsVolume(float volume) override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override;

    // What is heard now (for tests and tools).
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    bool isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

private:
    MixerSoundBackend();

    // Decoded once per name; null (reported) when missing or unreadable.
    Mix_Chunk* chunk(const std::string& file);
    // The channel `id` still owns, or -1.
    int channelOf(unsigned id) const;
    // A channel for a new effect: the mixer's free one, more channels when all are busy.
    int play(Mix_Chunk* sound, bool loop);
    void freeMusic();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Per channel, the id that started on it last (0: none).
    std::vector<unsigned> owners_;
    std::unordered_map<unsigned, int> channels_;
    int effectsVolume_ = MIX_MAX_VOLUME;
    int musicVolume_ = MIX_MAX_VOLUME;

    // The music's encoded bytes must outlive the decoder that streams them.
    std::string musicFile_;
    std::string musicBytes_;
    Mix_Music* music_ = nullptr;
};

}  // namespace eng::sdl
