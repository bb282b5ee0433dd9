#pragma once
// No device: every sound plays as silence. The named files are still read
// through the asset root and their streams checked, so a missing, empty or
// garbled sound is reported the same way as with a device (headless runs trace
// it too).
#include "engine/audio/SoundBackend.h"

#include <set>
#include <string>

namespace eng {

class SilentSoundBackend : public SoundBackend {
public:
    void playEffect(unsigned, const std::string& file, bool) override { check(file); }
    void stopEffect(unsigned) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}

    void playMusic(const std::string& file, bool) override { check(file); }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}

private:
    // Reads and checks a file until it once passes; a bad one is reported at every play.
    void check(const std::string& file);

    std::set<std::string> readable_;
};

}  // namespace eng
