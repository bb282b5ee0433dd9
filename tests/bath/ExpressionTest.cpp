// The baby's idle cycle, its crying and eye rolling, and the touch that calms them.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

#include <set>

namespace bath_test {
namespace {

// Returns the time of the last matching event, since later ones overwrite earlier ones, or -1 if
// the animation was never set. A -1 fails the near checks but would pass a less-than check.
double lastSet(const BathRun& run, const std::string& name) {
    double t = -1;
    for (const eng::Json& e : run.events("anim")) {
        if (e["op"] == "set" && e["name"] == name) t = e["t"].get<double>();
    }
    return t;
}

TEST(BathExpressions, IdleBlinksEveryFourAndAHalfSeconds) {
    BathRun run;
    // Idle starts at 0, 4.5 and 9 s and the blink at 3 and 7.5 s, so stopping at 9.1 s just takes
    // in the third idle.
    run.wait(9.1);
    // Idle at once, a blink 3 s later, idle again 1.5 s after that.
    EXPECT_EQ(run.animationsSet("Sad_idle_2"), 3);
    EXPECT_EQ(run.animationsSet("Sad_idle_eyeblink"), 2);
    EXPECT_NEAR(lastSet(run, "Sad_idle_eyeblink"), 7.5, 1.0 / 30);
    EXPECT_EQ(run.animationsSet("happy_idle"), 0);
}

TEST(BathExpressions, EyesRollAtTwentySecondsAndTheBabyCriesAtTwentyFive) {
    BathRun run;
    run.wait(20.6);
    EXPECT_NEAR(lastSet(run, "eyeball_rotation_sad"), 20, 1.0 / 30);
    std::vector<unsigned> eyes = run.playIds("eyeball_rotation_sad.mp3");
    ASSERT_EQ(eyes.size(), 1u);
    // Brings the clock to 25.1 s, just past the start of the cry.
    run.wait(4.5);
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "crying_ani");
    std::vector<unsigned> cries = run.playIds("crying ani.mp3");
    ASSERT_EQ(cries.size(), 1u);
    // It cries until a touch.
    run.wait(10);
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "crying_ani");
    EXPECT_FALSE(run.stopped(cries[0]));

    run.tapNowhere();
    double touched = run.now();
    EXPECT_TRUE(run.stopped(cries[0]));
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "Sad_idle_2");
    // Both timers start again from the touch.
    run.wait(19.9);
    // 19.9 s after the touch the last roll is still the one from before it; 0.2 s later the new
    // one is due.
    EXPECT_LT(lastSet(run, "eyeball_rotation_sad"), touched);
    run.wait(0.2);
    EXPECT_NEAR(lastSet(run, "eyeball_rotation_sad"), touched + 20, 1.0 / 30);
}

TEST(BathExpressions, AfterTheFirstHotWaterNoMoreCryingComes) {
    BathRun run;
    run.waitForTouches();
    run.tapHot();
    run.tapHot();
    // Counted after the taps because running hot water can play the cry sound too; the check below
    // is only about plays beyond this number.
    int cries = static_cast<int>(run.playIds("crying ani.mp3").size());
    // Long enough for the 20 s and 25 s timers to run out twice, and for about 13 blinks at one
    // per 4.5 s.
    run.wait(60);
    EXPECT_EQ(static_cast<int>(run.playIds("crying ani.mp3").size()), cries);
    EXPECT_EQ(run.animationsSet("crying_ani"), 0);
    EXPECT_EQ(run.animationsSet("eyeball_rotation_sad"), 0);
    // The idle cycle goes on.
    EXPECT_GT(run.animationsSet("Sad_idle_eyeblink"), 5);
}

TEST(BathExpressions, AppreciationLinesGoRoundInTurn) {
    BathRun run;
    run.waitForTouches();
    const char* expected[] = {"BathView_baby is enjoying.mp3",
                              "BathView_wow baby likes it.mp3",
                              "BathView_wow.mp3",
                              "BathView_good colour.mp3",
                              "BathView_baby is enjoying.mp3",
                              "BathView_ooo baby is enjoying .mp3",
                              "BathView_good colour.mp3",
                              "BathView_nice choice .mp3",
                              "BathView_baby is enjoying.mp3"};
    // The order is fixed, whatever the method's name suggests: the ninth call says the first line
    // again.
    for (int i = 0; i < 9; ++i) run.level().Random_Appreciation_Sound();
    // The nine entries collapse to six distinct names, used only to drop other effects from the
    // log; the vector comparison then checks order and repeats.
    const std::set<std::string> lines(std::begin(expected), std::end(expected));
    std::vector<std::string> said;
    for (const std::string& f : run.playedEffects()) {
        if (lines.count(f)) said.push_back(f);
    }
    EXPECT_EQ(said, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

}  // namespace
}  // namespace bath_test
