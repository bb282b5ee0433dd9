// The baby's mood timers: random expressions every 6 s, sad from 17 s, crying
// at 26 s without a touch; any touch cheers it up.
#include "engine/skeleton/SkeletonNode.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

constexpr eng::Vec2 kNowhere{400, 850};

// The times at which `name` was set (not queued), to the frame.
std::vector<double> setTimes(const FeedingRun& run, const std::string& name) {
    std::vector<double> times;
    for (const eng::Json& e : run.animationsNamed(name)) {
        if (e["op"] == "set") times.push_back(e["t"].get<double>());
    }
    return times;
}

void expectTimes(const std::vector<double>& got, const std::vector<double>& want,
                 const char* what) {
    // A wrong count returns here, before the loop could index past the end of the shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05) << what;
}

TEST(FeedingMood, HappyThenSadThenCryingWithoutATouch) {
    FeedingRun run;
    // One draw for each tick of the 6 s timer within the run, at 6, 12, 18 and 24 s.
    run.forceRandom({1, 1, 1, 1});  // the eyeball rolls
    run.wait(27);
    expectTimes(setTimes(run, "eyeball_rotation_happy"), {6, 12}, "happy");
    // Sadness starts at 17 s, between two ticks, so the tick at 18 s is the first to pick a sad
    // expression.
    expectTimes(setTimes(run, "eyeball_rotation_sad"), {18, 24}, "sad");
    expectTimes(setTimes(run, "crying_ani"), {26}, "crying");
    EXPECT_EQ(run.level().mood(), 3);
    const std::vector<unsigned> cries = run.loopIds("baby cry.mp3");
    ASSERT_EQ(cries.size(), 1u);
    EXPECT_FALSE(run.isStopped(cries[0]));
    EXPECT_TRUE(run.sound().isEffectLooped(cries[0]));

    // Queued steps of earlier reactions do nothing while it cries.
    run.wait(3);
    // It is now 30 s, when the next expression would be due, and the cry is still the current
    // animation.
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "crying_ani");

    run.tap(kNowhere.x, kNowhere.y);
    EXPECT_TRUE(run.isStopped(cries[0]));
    // The tap must set the idle loop directly; an add would only queue it behind the crying.
    const eng::Json last = run.animationsNamed("happy_idle").back();
    EXPECT_EQ(last["op"], "set");
    EXPECT_EQ(last["loop"], true);
    EXPECT_EQ(run.level().mood(), 1);
    EXPECT_FALSE(run.level().isCrying());
}

// One draw and the expression it leads to in each mood, since the same number picks differently
// when happy and when sad.
struct RandomCase {
    unsigned r;
    const char* happy;  // set at 6 s
    const char* sad;    // set at 18 s
    bool sadLooped;
};

class RandomExpression : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomExpression, DependsOnTheMood) {
    const RandomCase& c = GetParam();
    FeedingRun run;
    // The first and third draws serve the ticks at 6 and 18 s, which are the ones checked. The
    // middle one, for 12 s, is fixed at 1.
    run.forceRandom({c.r, 1, c.r});
    run.wait(18.1);
    // Finds the first animation set within 0.05 s of t. Queued adds are passed over, as they may
    // be recorded at the same moment.
    auto setAt = [&](double t) {
        for (const eng::Json& e : run.events("anim")) {
            if (e["op"] == "set" && std::abs(e["t"].get<double>() - t) < 0.05) return e;
        }
        return eng::Json();
    };
    EXPECT_EQ(setAt(6).value("name", ""), c.happy);
    EXPECT_EQ(setAt(18).value("name", ""), c.sad);
    EXPECT_EQ(setAt(18).value("loop", false), c.sadLooped);
}

// Draws 2, 3 and 4 give three different happy expressions but the same looped one when sad.
INSTANTIATE_TEST_SUITE_P(
    Draws, RandomExpression,
    ::testing::Values(RandomCase{0, "happy_idle_eyeblink", "Normal_idel_EB", false},
                      RandomCase{1, "eyeball_rotation_happy", "eyeball_rotation_sad", false},
                      RandomCase{2, "happy_idle_eyeblink", "Normal_idel", true},
                      RandomCase{3, "final_happy_eyeblink", "Normal_idel", true},
                      RandomCase{4, "eyeball_rotation_oopps", "Normal_idel", true}),
    [](const auto& info) { return std::to_string(info.param.r); });

TEST(FeedingMood, AHeldFingerKeepsTheTimersOffUntilItLifts) {
    FeedingRun run;
    run.down(kNowhere.x, kNowhere.y);
    // Longer than the 26 s to a cry and several expression ticks, so a timer still running under
    // the finger would show.
    run.wait(28);
    EXPECT_TRUE(setTimes(run, "crying_ani").empty());
    EXPECT_TRUE(setTimes(run, "eyeball_rotation_happy").empty());
    run.up(kNowhere.x, kNowhere.y);
    // The full 26 s count from the lift, not from the touch: nothing at 25.9 s after it, the cry
    // by 26.1 s.
    const double lifted = run.now();
    run.wait(25.9);
    EXPECT_TRUE(setTimes(run, "crying_ani").empty());
    run.wait(0.2);
    expectTimes(setTimes(run, "crying_ani"), {lifted + 26}, "crying");
}

TEST(FeedingMood, TheBuildBlinksAfterHalfASecond) {
    FeedingRun run;
    run.wait(0.6);
    expectTimes(setTimes(run, "happy_idle_eyeblink"), {0.5}, "blink");
    // Now at 2.1 s, well before the first tick at 6 s, so the idle loop found below was queued by
    // the build and not by the expression timer.
    run.wait(1.5);
    const eng::Json queued = run.animationsNamed("happy_idle").back();
    EXPECT_EQ(queued["op"], "add");
    EXPECT_EQ(queued["loop"], true);
}

}  // namespace
}  // namespace feeding_test
