// The cold and hot taps exclude each other while one runs; the first close of
// each prompts the other; hot water scalds the baby until it is closed.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

constexpr const char* kOpenHotPrompt = "BathView_open the hot water tap .mp3";
constexpr const char* kOpenColdPrompt = "BathView_open the cold water .mp3";
constexpr const char* kCrying = "crying ani.mp3";

// Goes through the sound events in trace order and returns the time of the first play of the file
// at or after from, or -1 when there is none. Callers subtract their start time, so a missing
// sound gives a negative difference and fails the check.
double firstPlayAfter(const BathRun& run, const std::string& file, double from) {
    for (const eng::Json& e : run.events("sound")) {
        if (e.value("op", "") == "play" && e.value("file", "") == file && e["t"] >= from) {
            return e["t"].get<double>();
        }
    }
    return -1;
}

// The prompt asks for the tap that was not opened: with the cold tap first, closing it must play
// the hot prompt.
struct TapCase {
    const char* name;
    bool hotFirst;
    const char* promptAfterFirstClose;
};

class BathTapExclusion : public testing::TestWithParam<TapCase> {};

TEST_P(BathTapExclusion, OpenTapDimsAndBlocksTheOtherAndItsFirstClosePromptsOnce) {
    const TapCase& c = GetParam();
    BathRun run;
    run.waitForTouches();
    eng::Sprite* open = c.hotFirst ? run.layout().hotTap : run.layout().coldTap;
    eng::Sprite* other = c.hotFirst ? run.layout().coldTap : run.layout().hotTap;

    run.tapOn(open);
    run.waitForTouches();
    EXPECT_TRUE(run.level().marks().waterUsed);
    EXPECT_EQ(other->getOpacity(), 150);
    // Marks where the trace stands before the blocked tap, so that the loop below looks at later
    // animations only.
    std::size_t anims = run.events("anim").size();
    run.tapOn(other);
    run.wait(0.5);
    EXPECT_EQ(run.timesPlayed("Tap_On.mp3"), 1) << "the blocked tap opened";
    EXPECT_EQ(run.timesPlayed("Tap_Off.mp3"), 0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The blocked tap adds no animation of its own (the expression cycle may go on).
    for (std::size_t i = anims; i < run.events("anim").size(); ++i) {
        std::string name = run.events("anim")[i].value("name", "");
        EXPECT_TRUE(name.find("hot_water") == std::string::npos) << name;
    }

    run.tapOn(open);
    // Read once the tap has returned, so it can lie slightly after the close itself; the check
    // below allows two frames for that.
    double closedAt = run.now();
    run.waitForTouches();
    EXPECT_EQ(other->getOpacity(), 255);
    run.wait(1);
    EXPECT_NEAR(firstPlayAfter(run, c.promptAfterFirstClose, closedAt) - closedAt, 0.5, 2.0 / 60);
    // Open and close again: the prompt stays at one.
    run.tapOn(open);
    run.waitForTouches();
    run.tapOn(open);
    run.waitForTouches();
    run.wait(1);
    EXPECT_EQ(run.timesPlayed(c.promptAfterFirstClose), 1);
    // And the other tap works again.
    run.tapOn(other);
    run.wait(0.1);
    // Two opens of the first tap and one of the other make three; an open by the blocked tap would
    // make four.
    EXPECT_EQ(run.timesPlayed("Tap_On.mp3"), 3);
}

INSTANTIATE_TEST_SUITE_P(Taps, BathTapExclusion,
                         testing::Values(TapCase{"cold", false, kOpenHotPrompt},
                                         TapCase{"hot", true, kOpenColdPrompt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BathHotWater, ScaldsAndCriesEveryEightSecondsUntilClosed) {
    BathRun run;
    run.waitForTouches();
    run.tapOn(run.layout().hotTap);
    double opened = run.now();
    ASSERT_EQ(run.level().baby()->currentAnimationName(), "hot_water_1");
    EXPECT_FALSE(run.level().calm());
    run.wait(1.05);
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "hot_water_2");
    std::vector<unsigned> cries = run.playIds(kCrying);
    ASSERT_EQ(cries.size(), 1u);
    EXPECT_NEAR(firstPlayAfter(run, kCrying, opened) - opened, 1.0, 2.0 / 60);

    // The two idle animations are counted together, and an unchanged sum later shows that the baby
    // did not fall back to idling while the hot water ran.
    int idles = run.animationsSet("happy_idle") + run.animationsSet("Sad_idle_2");
    // A touch elsewhere neither stops the crying nor calms the baby.
    run.waitForTouches();
    run.tapNowhere();
    // With the 1.05 s above, this goes past the cry at 17 s; the next would be due at 25 s.
    run.wait(20);
    cries = run.playIds(kCrying);
    EXPECT_EQ(cries.size(), 3u) << "one at 1 s, then at 9 s and 17 s";
    EXPECT_FALSE(run.stopped(cries.back()));
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "hot_water_2");
    EXPECT_EQ(run.animationsSet("happy_idle") + run.animationsSet("Sad_idle_2"), idles);

    run.tapOn(run.layout().hotTap);
    EXPECT_TRUE(run.stopped(cries.back()));
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "hot_water_3");
    EXPECT_TRUE(run.level().calm());
    // Longer than the eight seconds between cries, so a cry timer still running after the close
    // would add a fourth.
    run.wait(10);
    EXPECT_EQ(run.playIds(kCrying).size(), 3u) << "crying went on after the tap closed";
    // Searching backwards from position 0 can match only at the start, so this accepts names that
    // begin with Sad_idle, such as Sad_idle_2.
    EXPECT_EQ(run.level().baby()->currentAnimationName().rfind("Sad_idle", 0), 0u);
}

}  // namespace
}  // namespace bath_test
