// What the baby does when a stroke is lifted, before and after the standing check.
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swim_test {
namespace {

const std::vector<std::string> kHappyStanding = {"standing_water_happy",
                                                 "standing_water_happy_idel_eyeblink"};
const std::vector<std::string> kSadStanding = {"standing_water_sad",
                                               "standing_water_sad_idel_eyeblink"};

int countBetween(const std::vector<double>& times, double from, double to) {
    int n = 0;
    for (double t : times) n += (t >= from && t <= to) ? 1 : 0;
    return n;
}

// First time at or after `from` in `names`' sets; -1 when none.
double firstSet(const SwimRun& run, const std::vector<std::string>& names, double from) {
    double first = -1;
    for (const std::string& name : names) {
        for (double t : run.animationSets(name)) {
            if (t >= from && (first < 0 || t < first)) first = t;
        }
    }
    return first;
}

TEST(SwimReleaseTest, BeforeTheStandingCheckALiftLeavesTheLastAnimation) {
    SwimRun run;
    run.slideIn();
    run.stroke(1.0);
    const double lifted = run.now() - kFrame;
    EXPECT_FALSE(run.level().standingCheck());
    run.wait(11.0);
    EXPECT_EQ(countBetween(run.playTimes("happy idle 1.mp3"), lifted, run.now()), 0);
    EXPECT_EQ(run.animationSetsBetween(kHappyStanding, lifted, run.now()), 0);
    EXPECT_EQ(run.animationSetsBetween(kSadStanding, lifted, run.now()), 0);
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "idel_happy");
}

TEST(SwimReleaseTest, AfterTheCheckALiftStandsHappyThenSadAndATapKeepsTheSadCueAway) {
    SwimRun run;
    run.slideIn();
    run.stroke(0.5);
    run.wait(2.5);
    ASSERT_TRUE(run.level().standingCheck());

    run.stroke(1.0);
    const double lifted = run.now() - kFrame;
    run.wait(11.0);
    EXPECT_EQ(countBetween(run.playTimes("happy idle 1.mp3"), lifted, lifted + kFrame / 2), 1);
    EXPECT_NEAR(firstSet(run, kHappyStanding, lifted), lifted + 0.65, 1.5 * kFrame);
    EXPECT_NEAR(firstSet(run, kSadStanding, lifted), lifted + 10.65, 1.5 * kFrame);

    // 20 s into the sad loop a tap (no stroke) makes the baby happy again; the
    // sad cue's 28 s repeat must not follow it.
    run.wait(lifted + 30 - run.now());
    eng::Vec2 c = run.babyCentre();
    run.tap(c.x, c.y);
    const double tapped = run.now() - kFrame;
    run.wait(11.0);
    auto sad = run.playTimes("Sad idle 1.mp3");
    EXPECT_EQ(countBetween(sad, tapped, tapped + 9.9), 0);
    EXPECT_EQ(countBetween(sad, tapped + 9.9, tapped + 10.1), 1);
}

}  // namespace
}  // namespace swim_test
