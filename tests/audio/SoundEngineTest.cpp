/*
 * Drives SoundEngine on a recording back end and checks both of its outputs: the trace line
 * written for a call and the state that reaches the back end. The fixture gives each test a fresh
 * engine, so ids start again at 1, and keeps a plain pointer to the recorder that the engine owns.
 * The last test leaves the fixture aside and goes through the global audio() engine instead.
 */
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace eng {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The members are destroyed after the destructor body, so the sink is detached from the trace
// before it goes away.
class SoundEngineTest : public ::testing::Test {
protected:
    SoundEngineTest() {
        auto backend = std::make_unique<RecordingSoundBackend>();
        // The pointer must be taken before the move below empties backend. It is a view, not an
        // owner: once a test replaces the back end, it must no longer use recording.
        recording = backend.get();
        sound = std::make_unique<SoundEngine>(std::move(backend));
        trace::setSink(&sink);
    }
    ~SoundEngineTest() override { trace::setSink(nullptr); }

    MemoryTraceSink sink;
    RecordingSoundBackend* recording = nullptr;
    std::unique_ptr<SoundEngine> sound;
};

// The cases share one engine and depend on their order: the first two plays hand out ids 1 and 2,
// which the stop, pause and resume cases then name. A play inserted before them would shift the
// expected ids.
TEST_F(SoundEngineTest, EveryCallIsTracedWithItsFields) {
    struct Case {
        std::function<void(SoundEngine&)> call;
        const char* line;
    };
    const Case cases[] = {
        {[](SoundEngine& s) { s.playEffect("pop.mp3"); },
         R"({"t":0.000,"ev":"sound","op":"play","file":"pop.mp3","loop":false,"id":1})"},
        {[](SoundEngine& s) { s.playEffect("water.mp3", true); },
         R"({"t":0.000,"ev":"sound","op":"play","file":"water.mp3","loop":true,"id":2})"},
        {[](SoundEngine& s) { s.stopEffect(2); }, R"({"t":0.000,"ev":"sound","op":"stop","id":2})"},
        {[](SoundEngine& s) { s.pauseEffect(1); },
         R"({"t":0.000,"ev":"sound","op":"pause","id":1})"},
        {[](SoundEngine& s) { s.resumeEffect(1); },
         R"({"t":0.000,"ev":"sound","op":"resume","id":1})"},
        {[](SoundEngine& s) { s.stopAllEffects(); }, R"({"t":0.000,"ev":"sound","op":"stop_all"})"},
        {[](SoundEngine& s) { s.pauseAllEffects(); },
         R"({"t":0.000,"ev":"sound","op":"pause_all"})"},
        {[](SoundEngine& s) { s.resumeAllEffects(); },
         R"({"t":0.000,"ev":"sound","op":"resume_all"})"},
        {[](SoundEngine& s) { s.setEffectsVolume(0.3f); },
         R"({"t":0.000,"ev":"sound","op":"volume","value":0.3})"},
        {[](SoundEngine& s) { s.playBackgroundMusic("title.mp3"); },
         R"({"t":0.000,"ev":"music","op":"play","file":"title.mp3","loop":true})"},
        {[](SoundEngine& s) { s.playBackgroundMusic("once.mp3", false); },
         R"({"t":0.000,"ev":"music","op":"play","file":"once.mp3","loop":false})"},
        {[](SoundEngine& s) { s.stopBackgroundMusic(); },
         R"({"t":0.000,"ev":"music","op":"stop"})"},
        {[](SoundEngine& s) { s.pauseBackgroundMusic(); },
         R"({"t":0.000,"ev":"music","op":"pause"})"},
        {[](SoundEngine& s) { s.resumeBackgroundMusic(); },
         R"({"t":0.000,"ev":"music","op":"resume"})"},
        {[](SoundEngine& s) { s.setBackgroundMusicVolume(2.0f); },
         R"({"t":0.000,"ev":"music","op":"volume","value":2.0})"},
    };
    for (const Case& c : cases) {
        // Clearing before each call lets the check below demand exactly one line, so a call that
        // traced twice would fail as well.
        sink.clear();
        c.call(*sound);
        EXPECT_THAT(sink.lines(), ElementsAre(c.line));
    }
}

// The numbering must carry on when the back end changes. Otherwise an id kept from before the
// change could address a new effect.
TEST_F(SoundEngineTest, IdsAreNeverReusedEvenAcrossBackEnds) {
    unsigned first = sound->playEffect("a.mp3");
    sound->stopEffect(first);
    unsigned second = sound->playEffect("a.mp3");
    auto replacement = std::make_unique<RecordingSoundBackend>();
    // Moving the unique_ptr passes on ownership but leaves the object where it is, so this
    // reference stays good after setBackend.
    RecordingSoundBackend& next = *replacement;
    sound->setBackend(std::move(replacement));
    unsigned third = sound->playEffect("a.mp3");

    EXPECT_NE(first, 0u);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_THAT(next.playingEffects(), ElementsAre(third));
}

// The back end hears a value held to the range 0 to 1, while the trace keeps the caller's own
// number: 2.5 is heard as 1 and traced as 2.5, and -3 is heard as 0 and traced as -3. NaN is heard
// as 0.
TEST_F(SoundEngineTest, VolumesReachTheBackEndClampedButAreTracedAsGiven) {
    struct Case {
        float given;
        float heard;
    };
    const Case cases[] = {{2.5f, 1.0f}, {1.0f, 1.0f},  {0.25f, 0.25f},
                          {0.0f, 0.0f}, {-3.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        sink.clear();
        sound->setEffectsVolume(c.given);
        sound->setBackgroundMusicVolume(c.given);
        EXPECT_EQ(recording->effectsVolume(), c.heard) << c.given;
        EXPECT_EQ(recording->musicVolume(), c.heard) << c.given;
        auto events = sink.events();
        // Stops the test here if an event is absent, since the lines below index both.
        ASSERT_EQ(events.size(), 2u);
        if (std::isnan(c.given)) continue;  // JSON has no NaN; the trace writes null
        // Exact comparison works because the given values, such as 2.5 and 0.25, have exact binary
        // forms. A value like 0.3f would fail: it is traced as 0.3, and the double 0.3 differs
        // from 0.3f widened to double.
        EXPECT_EQ(events[0]["value"].get<double>(), c.given);
        EXPECT_EQ(events[1]["value"].get<double>(), c.given);
    }
}

// Stops the middle one of three effects and pauses the first, so a call that hit the wrong effect
// would change the lists. After the resume voice is listed before pop again, in the order of
// starting and not of resuming. A stopped id has an empty file name.
TEST_F(SoundEngineTest, IdsAddressTheirOwnEffect) {
    unsigned voice = sound->playEffect("good job.mp3");
    unsigned water = sound->playEffect("water.mp3", true);
    unsigned pop = sound->playEffect("pop.mp3");

    sound->stopEffect(water);
    EXPECT_THAT(recording->playingEffects(), ElementsAre(voice, pop));
    sound->pauseEffect(voice);
    EXPECT_THAT(recording->playingEffects(), ElementsAre(pop));
    EXPECT_THAT(recording->pausedEffects(), ElementsAre(voice));
    sound->resumeEffect(voice);
    EXPECT_THAT(recording->playingEffects(), ElementsAre(voice, pop));
    EXPECT_EQ(recording->effectFile(pop), "pop.mp3");
    EXPECT_EQ(recording->effectFile(water), "");
    EXPECT_FALSE(recording->isEffectLooped(voice));
}

// The loop flag of the first effect must survive the pause and resume. The list of played files is
// a history, so it still holds both names after everything has stopped.
TEST_F(SoundEngineTest, PauseAllResumeAllAndStopAllReachEveryEffect) {
    unsigned a = sound->playEffect("a.mp3", true);
    unsigned b = sound->playEffect("b.mp3");
    sound->pauseAllEffects();
    EXPECT_THAT(recording->playingEffects(), IsEmpty());
    EXPECT_THAT(recording->pausedEffects(), ElementsAre(a, b));
    sound->resumeAllEffects();
    EXPECT_THAT(recording->playingEffects(), ElementsAre(a, b));
    EXPECT_TRUE(recording->isEffectLooped(a));
    sound->stopAllEffects();
    EXPECT_THAT(recording->playingEffects(), IsEmpty());
    EXPECT_THAT(recording->pausedEffects(), IsEmpty());
    EXPECT_THAT(recording->playedEffectFiles(), ElementsAre("a.mp3", "b.mp3"));
}

// Three kinds of id with no live effect: one that ended by itself, 0, and a number far above the
// two handed out here. Stop, pause and resume on them must leave the looping effect playing.
TEST_F(SoundEngineTest, UnknownAndFinishedIdsAreHarmless) {
    unsigned done = sound->playEffect("once.mp3");
    unsigned still = sound->playEffect("loop.mp3", true);
    recording->finishEffect(done);
    for (unsigned id : {done, 0u, 4711u}) {
        sound->stopEffect(id);
        sound->pauseEffect(id);
        sound->resumeEffect(id);
    }
    EXPECT_THAT(recording->playingEffects(), ElementsAre(still));
}

// A new piece must start even while the old one is paused, and it brings its own loop flag: the
// title loops by default, the level music is started with false.
TEST_F(SoundEngineTest, StartingMusicAlwaysPlaysIt) {
    sound->playBackgroundMusic("title.mp3");
    EXPECT_TRUE(recording->isMusicPlaying());
    EXPECT_TRUE(recording->isMusicLooped());
    sound->pauseBackgroundMusic();
    EXPECT_TRUE(recording->isMusicPaused());
    EXPECT_FALSE(recording->isMusicPlaying());

    sound->playBackgroundMusic("level.mp3", false);
    EXPECT_TRUE(recording->isMusicPlaying());
    EXPECT_FALSE(recording->isMusicLooped());
    EXPECT_EQ(recording->musicFile(), "level.mp3");

    sound->stopBackgroundMusic();
    EXPECT_FALSE(recording->isMusicPlaying());
    // Pausing stopped music must not leave a paused state behind that the resume could wake.
    sound->pauseBackgroundMusic();
    sound->resumeBackgroundMusic();
    EXPECT_FALSE(recording->isMusicPlaying()) << "resuming stopped music must not start it";
}

TEST(GlobalSoundEngine, UseRecordingAudioInstallsTheBackEndTheGameCalls) {
    RecordingSoundBackend& recording = useRecordingAudio();
    unsigned id = audio().playEffect("clap.mp3");
    audio().playBackgroundMusic("title.mp3");
    EXPECT_THAT(recording.playingEffects(), ElementsAre(id));
    EXPECT_TRUE(recording.isMusicPlaying());
    // The engine behind audio() is shared by the whole process, so the recorder is not left
    // installed for later tests. The reference above must not be used after this line.
    setAudioBackend(nullptr);
}

}  // namespace
}  // namespace eng
