// The level's voices follow the sound switch; the eye-roll loops play anyway,
// and none of them outlives the level.
#include "Classes/GameGlobals.h"
#include "Classes/levelscreen.h"
#include "engine/director/Director.h"
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hugs_test {
namespace {

// Runs the level on the harness clock, forces the random draws and compares two records: what is
// sounding now, and all that has been played. The first shows that a loop has stopped, the second
// that a voice never started. The draws must be forced before the moment that uses them, and
// sound_flag is a global that the level reads, so when it is changed decides what it affects.
constexpr const char* kSadRoll = "eyeball_rotation_sad.mp3";

// False means either stopped or never started, so a test for stopping first asserts that the loop
// is heard.
bool audible(const HugsRun& run, const std::string& file) {
    auto now = run.audibleEffects();
    return std::find(now.begin(), now.end(), file) != now.end();
}

bool onLevelScreen(const HugsRun& run) {
    return dynamic_cast<levelscreen*>(&run.layer()) != nullptr;
}

TEST(Sound, EyeRollLoopStopsBeforeTheLevelScreen) {
    HugsRun run(kLevel);
    run.forceRandom({2});
    run.wait(5.1);
    ASSERT_TRUE(audible(run, kSadRoll)) << "the first idle rolls the eyes, sadly";
    // Moves from 5.1 s to 5.3 s, past the 0.2 s blink that began at 5 s and would refuse the
    // stroke.
    run.wait(0.2);
    standUp(run);
    kiss(run, 20, 0.5);
    ASSERT_TRUE(run.level().isCompleted());
    // The level screen comes 5 s after the last kiss, so 4.9 s stops just short of it and the loop
    // must still be heard there.
    run.wait(4.9);
    ASSERT_TRUE(audible(run, kSadRoll)) << "kisses kept the idle from stopping it";
    run.waitUntil([&] { return onLevelScreen(run); }, 0.5, "the level screen");
    EXPECT_FALSE(audible(run, kSadRoll));
    EXPECT_TRUE(run.audibleEffects().empty());
}

TEST(Sound, EyeRollLoopsPlayWithTheSoundOff) {
    HugsRun run(kLevel);
    run.forceRandom({3});
    sound_flag = 0;
    run.wait(5.1);
    EXPECT_TRUE(audible(run, "eyeball_rotation_happy.mp3"));
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "eyeball_rotation_happy");
}

// A fresh level built with the sound switched off (the run opened one with it on).
void reopenWithSoundOff(HugsRun& run) {
    // Set before scene() is called, so the level already finds the switch off while it is being
    // built.
    sound_flag = 0;
    eng::director().replaceScene(Hugs_view::scene());
    run.wait(0);
}

TEST(Sound, SwitchedOffTheLevelIsSilentButCompletes) {
    HugsRun run(kLevel, withStoredLevel(7));
    reopenWithSoundOff(run);
    // Skips what the first level played while the sound was on, such as its opening voice.
    std::size_t before = run.playedEffects().size();
    double built = run.now();
    // Past the idle voice's moment, stroking clear of the blinks.
    run.wait(15.5 - (run.now() - built));
    standUp(run);
    kiss(run, 20, 0.5);
    ASSERT_TRUE(run.level().isCompleted());
    run.waitUntil([&] { return onLevelScreen(run); }, 5.5, "the level screen");

    const auto& played = run.playedEffects();
    // No draws are forced here, so either eye-roll may turn up; any other file is a failure.
    for (std::size_t i = before; i < played.size(); ++i) {
        EXPECT_TRUE(played[i] == kSadRoll || played[i] == "eyeball_rotation_happy.mp3")
            << played[i] << " played with the sound off";
    }
    EXPECT_EQ(run.storedLevelOnDisk(), 8);
}

// The idle voice 14.5 s after the build, by the third draw (the idles at 5 and
// 10 s draw the first two).
struct IdleVoiceCase {
    const char* name;
    unsigned draw;
    const char* voice;  // null: none
    bool strokeAtSix;
};
void PrintTo(const IdleVoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleVoice : public ::testing::TestWithParam<IdleVoiceCase> {};

TEST_P(IdleVoice, CallsTheChildWhileNoStrokeHasStarted) {
    const char* const voices[] = {"baby is waiting.mp3", "hey where are you .mp3",
                                  "where are you baby wants to play with you.mp3"};
    HugsRun run(kLevel);
    run.forceRandom({0, 0, GetParam().draw});
    if (GetParam().strokeAtSix) {
        run.wait(6);
        eng::Vec2 end = stroke(run, kStrokeStart, {{1, kUp}});
        run.up(end.x, end.y);
    }
    // Waits up to a moment on the clock, however long the stroke took, and lands 0.1 s after the
    // voice is due.
    run.wait(14.6 - run.now());
    for (const char* voice : voices) {
        // The null test must come first: building a std::string from a null pointer is undefined.
        bool expected = GetParam().voice && std::string(voice) == GetParam().voice;
        EXPECT_EQ(run.timesPlayed(voice), expected ? 1 : 0) << voice;
    }
}

// The last case repeats draw 1, which speaks in the second case, so its silence comes from the
// stroke.
INSTANTIATE_TEST_SUITE_P(
    Hugs, IdleVoice,
    ::testing::Values(IdleVoiceCase{"Waiting", 0, "baby is waiting.mp3", false},
                      IdleVoiceCase{"WhereAreYou", 1, "hey where are you .mp3", false},
                      IdleVoiceCase{"WantsToPlay", 2,
                                    "where are you baby wants to play with you.mp3", false},
                      IdleVoiceCase{"SilencedByAStroke", 1, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

class FacePrompt : public ::testing::TestWithParam<unsigned> {};

TEST_P(FacePrompt, AsksForAKissOnceTheBabyStands) {
    // Listed in draw order, because the parameter is both the forced draw and the index of the
    // prompt expected.
    const char* const prompts[] = {"tap on the chicks .mp3", "tap on the fore head .mp3",
                                   "tap on the face .mp3"};
    HugsRun run(kLevel);
    run.wait(0.5);
    run.forceRandom({GetParam()});
    standUp(run);
    run.wait(0.1);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(run.timesPlayed(prompts[i]), i == GetParam() ? 1 : 0) << prompts[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Hugs, FacePrompt, ::testing::Values(0u, 1u, 2u));

TEST(Sound, OpeningVoiceAndTheCornerMenuLeavingStopsTheLoop) {
    HugsRun run(kLevel);
    EXPECT_EQ(run.timesPlayed("MOVE THE FINGER ON THE ARROW.mp3"), 1);
    run.forceRandom({2});
    run.wait(5.1);
    ASSERT_TRUE(audible(run, kSadRoll));
    run.wait(1);
    run.back();
    // Checked with no wait after back(): the screen must have changed and the loop stopped by the
    // time it returns.
    EXPECT_TRUE(onLevelScreen(run));
    EXPECT_FALSE(audible(run, kSadRoll));
}

}  // namespace
}  // namespace hugs_test
