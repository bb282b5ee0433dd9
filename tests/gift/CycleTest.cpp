// The baby's expression cycle at the level: its timers, its eye-roll picks and its sounds.
#include "tests/gift/GiftRun.h"

#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <set>

namespace gift_test {
namespace {

// Three frames at 60 per second are 0.05 s. Timers are seen to fire on a frame, so a trace time
// can miss the exact second by a little.
constexpr double kFrames = 3.0 / 60;

// Order and repeats are kept, so comparing the result checks the sequence of picks and not just
// which names came up.
std::vector<std::string> only(const std::vector<std::string>& names,
                              const std::set<std::string>& kept) {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (kept.contains(n)) out.push_back(n);
    }
    return out;
}

TEST(Cycle, SadAfterTwentySecondsCryingTwentySixLaterBackOnATap) {
    GiftRun run;
    // Touch ends keep the pending idle timer's clock.
    for (double t : {5.0, 10.0, 15.0}) {
        run.waitTo(t);
        run.tap(at::kNowhere.x, at::kNowhere.y);
    }
    // The wait only has to pass the due time: firstSet finds the exact moment in the trace
    // afterwards.
    run.waitTo(20.2);
    EXPECT_NEAR(run.firstSet("Sad_idle 2"), 20, kFrames);
    EXPECT_FALSE(run.level().expression().woken);

    run.waitTo(46.2);
    // Searching from 45.9 leaves out earlier sounds. If nothing matches, the result is -1 and the
    // check against 46 fails.
    const double stopAll = run.firstSound("stop_all", {}, 45.9);
    EXPECT_NEAR(stopAll, 46, kFrames);
    EXPECT_NEAR(run.firstSound("play", "crying ani.mo3", 45.9), stopAll, 0.001);
    EXPECT_TRUE(run.audibleLooped("crying ani.mo3"));
    EXPECT_TRUE(run.level().cryingBaby()->isVisible());
    EXPECT_FALSE(run.level().baby()->isVisible());
    // Nothing of the cycle runs while the baby cries.
    run.waitTo(50);
    // Starting at 46.1 skips whatever was set at the switch to the crying baby.
    EXPECT_TRUE(run.babyAnimations(46.1).empty());

    const double tapAt = run.now();
    run.tap(at::kNowhere.x, at::kNowhere.y);
    run.wait(0.4);
    EXPECT_NEAR(run.firstSet("final_happy", tapAt) - tapAt, 0.3, kFrames);
    EXPECT_FALSE(run.audible("crying ani.mo3"));
    EXPECT_TRUE(run.level().baby()->isVisible());
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());

    // The next sad face is counted from the tap, and comes 23 s later instead of the 20 s from the
    // start. A tap at 50 s puts it at 73 s, and the run stops at 73.2 s.
    run.waitTo(tapAt + 23.2);
    EXPECT_NEAR(run.firstSet("Sad_idle 2", tapAt) - tapAt, 23, kFrames);
}

TEST(Cycle, ForcedPicksDecideEyeRollsAndTheRollSoundsStopWithTheirStep) {
    GiftRun run;
    // k = 2, 2, 1, 3 for the four happy decisions before the sad face, then 2, 2, 1 for the sad
    // ones.
    run.forceRandom({1, 1, 0, 2, 1, 1, 0});
    run.waitTo(5);
    EXPECT_TRUE(run.audibleLooped("eyeball_rotation_happy.mp3"));
    run.waitTo(9);
    EXPECT_FALSE(run.audible("eyeball_rotation_happy.mp3"));
    // This is past the sad decisions but before the long cry at 46 s, which stops all sounds. The
    // sad roll's silence below must therefore come from its own step ending.
    run.waitTo(45);
    const std::vector<std::string> names = run.babyAnimations();
    EXPECT_EQ(only(names, {"eyeball_rotation_happy", "happy_idle_eyeblink"}),
              (std::vector<std::string>{"eyeball_rotation_happy", "happy_idle_eyeblink",
                                        "happy_idle_eyeblink", "eyeball_rotation_happy"}));
    EXPECT_EQ(only(names, {"eyeball_rotation_sad", "Sad_idle_eyeblink"}),
              (std::vector<std::string>{"eyeball_rotation_sad", "Sad_idle_eyeblink",
                                        "Sad_idle_eyeblink"}));
    EXPECT_FALSE(run.audible("eyeball_rotation_sad.mp3"));
}

TEST(Cycle, TheToyMakesTheBabyClapForOneAndAHalfSeconds) {
    GiftRun run;
    run.giveGift(1);
    // giveGift returns straight after the fourth tap, so the clock read here is the time of that
    // tap.
    const double fourthTap = run.now();
    run.wait(2.6);
    const double clapAt = run.firstSet("clapping_ani", fourthTap);
    EXPECT_NEAR(clapAt - fourthTap, 2.5, kFrames);
    EXPECT_TRUE(run.audibleLooped("BABY clapping ani.mp3"));
    EXPECT_TRUE(run.audibleLooped("BABY clapping AMILE ani.mp3"));
    // This brings the run to 4.1 s after the fourth tap; the clap starts at 2.5 s and should be
    // over by 4.0 s.
    run.wait(1.5);
    EXPECT_FALSE(run.audible("BABY clapping ani.mp3"));
    EXPECT_FALSE(run.audible("BABY clapping AMILE ani.mp3"));
    EXPECT_FALSE(run.level().expression().clapping);
    // The happy cycle goes on from the blink decision.
    const std::vector<std::string> after = run.babyAnimations(clapAt + 0.1);
    // Must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(after.empty());
    // No picks are forced in this run, so either outcome of the decision is right.
    EXPECT_TRUE(after.front() == "happy_idle_eyeblink" || after.front() == "eyeball_rotation_happy")
        << after.front();
}

}  // namespace
}  // namespace gift_test
