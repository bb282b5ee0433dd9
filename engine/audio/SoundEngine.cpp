/*
 * Turns each sound call into a trace event followed by a call on the current back end. Three
 * private helpers do this for most operations, taking the SoundBackend method as a member pointer;
 * the two play calls do the same steps themselves. setBackend() puts in a silent back end for
 * nullptr, so calls are forwarded without a null check.
 */
#include "engine/audio/SoundEngine.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/core/Trace.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// NaN and negatives are silence; the game sets values above 1, which mean full.
float clampVolume(float volume) {
    // NaN fails both comparisons and so ends at 0.
    return volume > 1 ? 1.0f : (volume > 0 ? volume : 0.0f);
}

// A float as the short decimal the game wrote (0.3, not 0.30000001192...).
double traced(float value) {
    char text[32];
    // %g keeps six significant digits, so the float nearest 0.3 prints as "0.3" and is read back
    // as the double nearest 0.3.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

}  // namespace

SoundEngine::SoundEngine(std::unique_ptr<SoundBackend> backend) {
    setBackend(std::move(backend));
}

void SoundEngine::setBackend(std::unique_ptr<SoundBackend> backend) {
    // The old back end is destroyed here. Volumes and running sounds are not handed over to the
    // new one.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentSoundBackend>();
}

unsigned SoundEngine::playEffect(const std::string& file, bool loop) {
    // Counts before use, so the first id is 1. The counter belongs to the engine and not the back
    // end, so a replacement doesn't restart it.
    unsigned id = ++lastId_;
    trace::emit("sound", {{"op", "play"}, {"file", file}, {"loop", loop}, {"id", id}});
    backend_->playEffect(id, file, loop);
    return id;
}

void SoundEngine::stopEffect(unsigned id) {
    byId("stop", id, &SoundBackend::stopEffect);
}
void SoundEngine::pauseEffect(unsigned id) {
    byId("pause", id, &SoundBackend::pauseEffect);
}
void SoundEngine::resumeEffect(unsigned id) {
    byId("resume", id, &SoundBackend::resumeEffect);
}
void SoundEngine::stopAllEffects() {
    simple("sound", "stop_all", &SoundBackend::stopAllEffects);
}
void SoundEngine::pauseAllEffects() {
    simple("sound", "pause_all", &SoundBackend::pauseAllEffects);
}
void SoundEngine::resumeAllEffects() {
    simple("sound", "resume_all", &SoundBackend::resumeAllEffects);
}
void SoundEngine::setEffectsVolume(float volume) {
    volumeOf("sound", volume, &SoundBackend::setEffectsVolume);
}

void SoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    trace::emit("music", {{"op", "play"}, {"file", file}, {"loop", loop}});
    backend_->playMusic(file, loop);
}

void SoundEngine::stopBackgroundMusic() {
    simple("music", "stop", &SoundBackend::stopMusic);
}
void SoundEngine::pauseBackgroundMusic() {
    simple("music", "pause", &SoundBackend::pauseMusic);
}
void SoundEngine::resumeBackgroundMusic() {
    simple("music", "resume", &SoundBackend::resumeMusic);
}
void SoundEngine::setBackgroundMusicVolume(float volume) {
    volumeOf("music", volume, &SoundBackend::setMusicVolume);
}

// The member pointer names a virtual method, so the call reaches the installed back end's
// override.
void SoundEngine::byId(const char* op, unsigned id, void (SoundBackend::*call)(unsigned)) {
    trace::emit("sound", {{"op", op}, {"id", id}});
    (backend_.get()->*call)(id);
}

void SoundEngine::simple(const char* ev, const char* op, void (SoundBackend::*call)()) {
    trace::emit(ev, {{"op", op}});
    (backend_.get()->*call)();
}

void SoundEngine::volumeOf(const char* ev, float volume, void (SoundBackend::*call)(float)) {
    // Traces the value before clamping: 1.5 is traced as 1.5 and reaches the back end as 1.
    trace::emit(ev, {{"op", "volume"}, {"value", traced(volume)}});
    (backend_.get()->*call)(clampVolume(volume));
}

SoundEngine& audio() {
    // Built on the first call, with the silent back end, so sound calls work before
    // setAudioBackend() and don't depend on the order in which globals are set up.
    static SoundEngine engine;
    return engine;
}

void setAudioBackend(std::unique_ptr<SoundBackend> backend) {
    audio().setBackend(std::move(backend));
}

}  // namespace eng
