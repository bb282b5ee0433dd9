/*
 * Plays effects on SDL_mixer channels and streams one music track. playEffect gets a decoded chunk
 * from the cache, lets play find a channel, and records the pairing in owners_ (by channel) and
 * channels_ (by id). Later calls for an id go through channelOf and do nothing when it owns no
 * channel. open starts the audio subsystem and the device, and the destructor shuts both down.
 */
#include "engine/sdl/MixerSoundBackend.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundStream.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <cmath>

namespace eng::sdl {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The stream refers to the string's bytes without copying them, so the string must stay alive and
// unchanged while it is read.
SDL_RWops* memoryOf(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Reports a file that cannot be a sound in the words a headless run uses too.
bool badStream(const std::string& file, const std::string& bytes) {
    auto problem = soundProblem(bytes);
    if (problem) assets::reportBad(file, *problem);
    return problem.has_value();
}

}  // namespace

std::unique_ptr<SoundBackend> MixerSoundBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::engine(std::string("no audio device (") + SDL_GetError() +
                    "): sound plays as silence");
        return std::make_unique<SilentSoundBackend>();
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::engine(std::string("no audio device (") + Mix_GetError() +
                    "): sound plays as silence");
        // No MixerSoundBackend exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentSoundBackend>();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // decoders load on demand too; failure is not fatal
    return std::unique_ptr<SoundBackend>(new MixerSoundBackend());
}

MixerSoundBackend::MixerSoundBackend() {
    owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

MixerSoundBackend::~MixerSoundBackend() {
    // Playback stops before the sounds it uses are freed, and those are freed before the device
    // closes.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [file, sound] : chunks_) Mix_FreeChunk(sound);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSoundBackend::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    auto bytes = assets::read(file);
    if (!bytes || badStream(file, *bytes)) return nullptr;
    // The whole sound is decoded before this returns, so the local bytes may go afterwards, unlike
    // those of streamed music.
    Mix_Chunk* sound = Mix_LoadWAV_RW(memoryOf(*bytes), 1);
    if (!sound) {
        assets::reportBad(file, Mix_GetError());
        return nullptr;
    }
    return chunks_[file] = sound;
}

int MixerSoundBackend::play(Mix_Chunk* sound, bool loop) {
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    // More channels only when every one is taken (paused ones count).
    while (channel < 0 && Mix_Playing(-1) >= static_cast<int>(owners_.size()) &&
           static_cast<int>(owners_.size()) < kMostChannels) {
        // Doubling gives 32, 64, 128, then 256 channels. The Mix_Playing test in the loop
        // condition keeps failures other than a shortage of channels from growing the pool.
        int count = Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2);
        owners_.resize(static_cast<std::size_t>(count), 0);
        // New channels start at full volume, so the stored volume has to be set again.
        Mix_Volume(-1, effectsVolume_);
        channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    }
    return channel;
}

void MixerSoundBackend::playEffect(unsigned id, const std::string& file, bool loop) {
    Mix_Chunk* sound = chunk(file);
    if (!sound) return;
    int channel = play(sound, loop);
    if (channel < 0) {
        log::engineOnce("mixer:channels",
                        std::string("too many sounds at once: ") + Mix_GetError());
        return;
    }
    unsigned& owner = owners_[static_cast<std::size_t>(channel)];
    // The previous owner loses its entry. If id 5 last used channel 3 and id 9 now gets it, 5 no
    // longer resolves, and stopping 5 cannot cut off 9.
    channels_.erase(owner);
    owner = id;
    channels_[id] = channel;
}

int MixerSoundBackend::channelOf(unsigned id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? -1 : it->second;
}

void MixerSoundBackend::stopEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void MixerSoundBackend::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void MixerSoundBackend::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void MixerSoundBackend::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

bool MixerSoundBackend::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    // Mix_Playing counts a paused channel as playing, so the pause needs its own test.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool MixerSoundBackend::isEffectPaused(unsigned id) const {
    int channel = channelOf(id);
    // Mix_Paused alone can still be true for a channel halted while paused.
    return channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel);
}

void MixerSoundBackend::freeMusic() {
    // The decoder reads from musicBytes_, so it is halted and freed before the bytes are cleared.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    musicBytes_.clear();
}

void MixerSoundBackend::playMusic(const std::string& file, bool loop) {
    if (!music_ || file != musicFile_) {
        freeMusic();
        auto bytes = assets::read(file);
        if (!bytes || badStream(file, *bytes)) return;
        // The bytes move into the member before loading, because the decoder keeps pointing at
        // this buffer.
        musicBytes_ = std::move(*bytes);
        music_ = Mix_LoadMUS_RW(memoryOf(musicBytes_), 1);
        if (!music_) {
            assets::reportBad(file, Mix_GetError());
            musicBytes_.clear();
            return;
        }
        // Set after a successful load. A request for the same file then skips loading and restarts
        // the track.
        musicFile_ = file;
    }
    // Mix_PlayMusic also lifts an earlier pause: new music is always heard.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log::engineOnce("music:" + file, "cannot play music " + file + ": " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(musicVolume_);
}

void MixerSoundBackend::setMusicVolume(float volume) {
    musicVolume_ = mixerVolume(volume);
    Mix_VolumeMusic(musicVolume_);
}

}  // namespace eng::sdl
