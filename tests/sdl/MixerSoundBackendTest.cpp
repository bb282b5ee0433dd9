/*
 * Plays sounds through SoundEngine on the SDL_mixer backend and checks the backend's own queries,
 * SDL_mixer's channels and volumes, and the trace events caught in a memory sink. The fixture
 * writes small media files to a temporary folder, makes it the asset root and opens the backend,
 * which it hands to the sound engine while keeping a plain pointer for queries. Sounds run in real
 * time, so tests that need one to end poll for it. The last test opens the backend without a
 * usable device.
 */
#include "engine/audio/SoundEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/sdl/MixerSoundBackend.h"
#include "tests/sdl/TestMedia.h"
#include "tests/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace eng::sdl {
namespace {

using eng::testing::writeText;

// The dummy driver plays in real time with no sound card, so effects really
// start, run and end.
class MixerSoundBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setQuiet(true);
        // SDL picks its audio driver from this variable when audio starts, so it has to be set
        // before open.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets::setRoot(folder.path());
        // The long file must still be playing when a test checks it, and the short one must end
        // within the two seconds that waitUntilEnded allows.
        writeText(folder / "long.wav", eng::testing::wavBytes(20000));
        writeText(folder / "short.wav", eng::testing::wavBytes(30));
        writeText(folder / "broken.mp3", "ID3 this is no audio at all");
        trace::setSink(&sink);
        auto opened = MixerSoundBackend::open();
        // open returns a different backend when no device opens, and the cast then gives null. The
        // pointer is taken before the move below, which leaves opened empty.
        mixer = dynamic_cast<MixerSoundBackend*>(opened.get());
        ASSERT_NE(mixer, nullptr) << "the dummy audio driver did not open";
        sound.setBackend(std::move(opened));
    }
    // The backend is taken away while the sink and the folder still exist. The global sink and
    // root are then reset, as they refer to members of this fixture.
    void TearDown() override {
        sound.setBackend(nullptr);
        trace::setSink(nullptr);
        assets::setRoot(".");
    }

    // Gives each asset report as its op and file, such as "missing gone.mp3", in the order traced.
    std::vector<std::string> assetEvents() const {
        std::vector<std::string> out;
        for (const Json& e : sink.events("asset"))
            out.push_back(e["op"].get<std::string>() + " " + e["file"].get<std::string>());
        return out;
    }

    // Polls until the effect has ended by itself; false after two seconds.
    bool waitUntilEnded(unsigned id) const {
        for (int i = 0; i < 200 && mixer->isEffectPlaying(id); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asked once more, since the loop also ends when its 200 rounds of 10 ms are used up.
        return !mixer->isEffectPlaying(id);
    }

    eng::testing::TempFolder folder;
    MemoryTraceSink sink;
    SoundEngine sound;
    // Borrowed: the backend belongs to sound, so this must not be used once TearDown has taken it
    // away.
    MixerSoundBackend* mixer = nullptr;
};

// All three play the same file, so only the id can tell them apart.
TEST_F(MixerSoundBackendTest, IdsAddressTheirOwnEffect) {
    unsigned a = sound.playEffect("long.wav");
    unsigned b = sound.playEffect("long.wav");
    unsigned c = sound.playEffect("long.wav", true);
    sound.stopEffect(b);
    EXPECT_TRUE(mixer->isEffectPlaying(a));
    EXPECT_FALSE(mixer->isEffectPlaying(b));
    EXPECT_TRUE(mixer->isEffectPlaying(c));

    sound.pauseEffect(a);
    EXPECT_TRUE(mixer->isEffectPaused(a));
    EXPECT_TRUE(mixer->isEffectPlaying(c));
    sound.resumeEffect(a);
    EXPECT_TRUE(mixer->isEffectPlaying(a));
}

// Each round ends an old effect, by a stop or by letting it run out, starts a newer one and then
// uses the old id, which must not reach the newer effect.
TEST_F(MixerSoundBackendTest, AStaleIdNeverTouchesTheNewerEffectOnItsChannel) {
    struct Case {
        const char* how;
        bool endByItself;
    };
    for (const Case& c : {Case{"stopped", false}, Case{"finished", true}}) {
        unsigned old = sound.playEffect(c.endByItself ? "short.wav" : "long.wav");
        // With channel -1 SDL_mixer counts all playing channels. A 1 here, and again once the
        // newer effect has started, shows that the old one has left its channel.
        ASSERT_EQ(Mix_Playing(-1), 1) << c.how;
        if (c.endByItself) {
            ASSERT_TRUE(waitUntilEnded(old)) << c.how;
        } else {
            sound.stopEffect(old);
        }
        // The mixer hands out the lowest free channel: the newer effect takes the old one's.
        unsigned newer = sound.playEffect("long.wav", true);
        ASSERT_EQ(Mix_Playing(-1), 1) << c.how;
        sound.pauseEffect(old);
        sound.stopEffect(old);
        EXPECT_TRUE(mixer->isEffectPlaying(newer)) << c.how;
        // Leaves no channel playing, as the next round's count of 1 needs.
        sound.stopAllEffects();
    }
}

// SDL_mixer has 8 channels by default, so 40 effects at once need more of them, and ids given out
// early must still find their own effect. Stopping one early and one late effect leaves 40 - 2 =
// 38.
TEST_F(MixerSoundBackendTest, MoreEffectsThanChannelsEachPlayAndKeepTheirIds) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(sound.playEffect("long.wav", true));
    sound.stopEffect(ids[3]);
    sound.stopEffect(ids[35]);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(mixer->isEffectPlaying(ids[i]), i != 3 && i != 35) << i;
    }
    EXPECT_EQ(Mix_Playing(-1), 38);
}

TEST_F(MixerSoundBackendTest, PauseAllResumeAllAndStopAll) {
    unsigned a = sound.playEffect("long.wav", true);
    unsigned b = sound.playEffect("long.wav");
    sound.pauseAllEffects();
    EXPECT_TRUE(mixer->isEffectPaused(a));
    EXPECT_TRUE(mixer->isEffectPaused(b));
    sound.resumeAllEffects();
    EXPECT_TRUE(mixer->isEffectPlaying(a));
    EXPECT_TRUE(mixer->isEffectPlaying(b));
    sound.stopAllEffects();
    EXPECT_FALSE(mixer->isEffectPlaying(a));
    // A stopped effect must not go on counting as paused either.
    EXPECT_FALSE(mixer->isEffectPaused(b));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// None of the three ids has a running effect behind it: one has ended, and 0 and 4711 belong to
// nothing started here. The calls must not reach the effect that is playing.
TEST_F(MixerSoundBackendTest, UnknownAndFinishedIdsAreHarmless) {
    unsigned done = sound.playEffect("short.wav");
    ASSERT_TRUE(waitUntilEnded(done));
    unsigned playing = sound.playEffect("long.wav");
    for (unsigned id : {done, 0u, 4711u}) {
        sound.stopEffect(id);
        sound.pauseEffect(id);
        sound.resumeEffect(id);
    }
    EXPECT_TRUE(mixer->isEffectPlaying(playing));
}

TEST_F(MixerSoundBackendTest, VolumesAboveOneAreFullButTracedAsGiven) {
    sound.setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    sound.setEffectsVolume(2.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    sound.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    sound.setBackgroundMusicVolume(3.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    std::vector<double> traced;
    for (const Json& e : sink.events()) {
        if (e["op"] == "volume") traced.push_back(e["value"]);
    }
    EXPECT_THAT(traced, ::testing::ElementsAre(0.5, 2.0, 0.25, 3.0));
}

TEST_F(MixerSoundBackendTest, FilesAreDecodedByContentNotByName) {
    ASSERT_TRUE(Mix_HasChunkDecoder("MP3")) << "SDL_mixer was built without MP3";
    for (const char* name : {"tone.mp3", "tone.mo3", "tone.mp5", "wave.mp3"}) {
        // Only wave.mp3 gets WAV data; the tone files hold MP3 data whatever their ending. A
        // decoder chosen by name would fail on some of them.
        writeText(folder / name, std::string(name).starts_with("wave")
                                     ? eng::testing::wavBytes(2000)
                                     : eng::testing::mp3Bytes());
        unsigned id = sound.playEffect(name);
        EXPECT_TRUE(mixer->isEffectPlaying(id)) << name;
        sound.playBackgroundMusic(name);
        EXPECT_TRUE(mixer->isMusicPlaying()) << name;
    }
    EXPECT_THAT(assetEvents(), ::testing::IsEmpty());
}

// A file that cannot be played still yields an id, and stopping that id leaves the running effect
// alone. Each failure adds one asset report, so broken.mp3 appears twice, once as an effect and
// once as music.
TEST_F(MixerSoundBackendTest, MissingAndBrokenFilesAreReportedAndPlayAsSilence) {
    unsigned playing = sound.playEffect("long.wav", true);
    unsigned missing = sound.playEffect("gone.mp3");
    unsigned broken = sound.playEffect("broken.mp3");
    EXPECT_FALSE(mixer->isEffectPlaying(missing));
    EXPECT_FALSE(mixer->isEffectPlaying(broken));
    sound.stopEffect(missing);
    EXPECT_TRUE(mixer->isEffectPlaying(playing));

    writeText(folder / "theme.mp3", eng::testing::mp3Bytes());
    sound.playBackgroundMusic("theme.mp3");
    sound.playBackgroundMusic("gone music.mp3");
    EXPECT_FALSE(mixer->isMusicPlaying()) << "the old music goes even when the new one is missing";
    sound.playBackgroundMusic("broken.mp3");
    EXPECT_FALSE(mixer->isMusicPlaying());
    writeText(folder / "empty.mp3", "");
    sound.playEffect("empty.mp3");

    EXPECT_THAT(assetEvents(), ::testing::ElementsAre("missing gone.mp3", "bad broken.mp3",
                                                      "missing gone music.mp3", "bad broken.mp3",
                                                      "bad empty.mp3"));
    // The reasons a headless run gives too, not the decoder's own words.
    std::vector<std::string> reasons;
    // Skipping the missing files leaves three of the five reports: broken.mp3 twice, then
    // empty.mp3.
    for (const Json& e : sink.events("asset")) {
        if (e["op"] == "bad") reasons.push_back(e["why"]);
    }
    EXPECT_THAT(reasons,
                ::testing::ElementsAre("not an audio stream", "not an audio stream", "empty file"));
}

TEST_F(MixerSoundBackendTest, EffectsAreDecodedOncePerName) {
    unsigned first = sound.playEffect("short.wav");
    // With the file gone, the second play can only use sound data kept from the first; a new load
    // would be reported as missing.
    std::filesystem::remove(folder / "short.wav");
    unsigned again = sound.playEffect("short.wav");
    EXPECT_NE(first, again);
    // The short effect may be over already, so either state passes. The empty asset list below is
    // what rules out a second load.
    EXPECT_TRUE(mixer->isEffectPlaying(again) || waitUntilEnded(again));
    EXPECT_THAT(assetEvents(), ::testing::IsEmpty());
}

// Paused music counts as not playing here, unlike in Mix_PlayingMusic, which ignores a pause. A
// new start must be heard without a resume, even when the music before it was paused.
TEST_F(MixerSoundBackendTest, StartingMusicAlwaysPlaysIt) {
    writeText(folder / "theme.mp3", eng::testing::mp3Bytes());
    sound.playBackgroundMusic("theme.mp3");
    EXPECT_TRUE(mixer->isMusicPlaying());
    sound.pauseBackgroundMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isMusicPlaying());
    sound.pauseBackgroundMusic();
    sound.playBackgroundMusic("theme.mp3", false);
    EXPECT_TRUE(mixer->isMusicPlaying());
    sound.stopBackgroundMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
}

// Uses no fixture, since the fixture insists on a working mixer. A driver name SDL does not know
// keeps the device from opening, and open must still return a backend that takes calls.
TEST(MixerWithoutDevice, FallsBackToSilenceWithOneLogLine) {
    log::setQuiet(true);
    MemoryTraceSink sink;
    trace::setSink(&sink);
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = MixerSoundBackend::open();
    // The variable and the sink are shared by the whole process, so both are put back before an
    // assertion can leave the test early.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    trace::setSink(nullptr);

    EXPECT_EQ(dynamic_cast<MixerSoundBackend*>(backend.get()), nullptr);
    auto lines = sink.events("log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0]["text"].get<std::string>(), ::testing::HasSubstr("no audio device"));
    backend->playEffect(1, "anything.mp3", false);  // plays as silence
}

}  // namespace
}  // namespace eng::sdl
