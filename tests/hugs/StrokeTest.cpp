// The stand-up stroke: a picture advances only for a step more than 10 units
// above the last advance and at most 15 units beside it, and the stroke
// belongs to the finger that started it.
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

namespace hugs_test {
namespace {

// Plays finger paths against the level and checks which picture they earn, who owns the stroke and
// how it ends. A path is a list of legs, each a step count and the step itself; stroke() puts a
// finger down, walks the legs and returns where it stopped, still down. That point must be passed
// on to up() to lift the finger, or to moveAlong() to continue the same stroke.
struct StrokeCase {
    const char* name;
    std::vector<Leg> legs;
    int picture;
};
void PrintTo(const StrokeCase& c, std::ostream* os) {
    *os << c.name;
}

class Stroke : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(Stroke, ShowsThePictureItEarned) {
    HugsRun run(kLevel);
    run.wait(0.5);
    stroke(run, kStrokeStart, GetParam().legs);
    Hugs_view& level = run.level();
    EXPECT_EQ(level.frameNumber(), GetParam().picture);
    EXPECT_TRUE(level.isDragging()) << "the finger is still down";
    // Picture 0 is the seated baby itself, with the stand-up picture hidden, so shownPicture() is
    // asked just for later ones.
    if (GetParam().picture == 0) {
        EXPECT_FALSE(level.standUpPicture()->isVisible());
        EXPECT_TRUE(level.baby()->isVisible());
    } else {
        EXPECT_TRUE(level.standUpPicture()->isVisible());
        EXPECT_FALSE(level.baby()->isVisible());
        EXPECT_EQ(shownPicture(run), GetParam().picture);
    }
}

// Distances count from the last advance, not the last step. Steps of 10 up advance at every second
// one, when 20 is reached, so six give 3. In the drift cases the finger is 16 units aside after
// the fifth picture and earns nothing, even 22 units up; stepping back 16 puts it 33 units
// straight above, which earns one picture, not three.
INSTANTIATE_TEST_SUITE_P(
    Hugs, Stroke,
    ::testing::Values(
        StrokeCase{"Sideways", {{20, {-11, 0}}}, 0}, StrokeCase{"Downwards", {{15, {0, -11}}}, 0},
        StrokeCase{"ShallowDiagonal", {{39, {-12, 2}}}, 0}, StrokeCase{"FiveUp", {{5, kUp}}, 5},
        StrokeCase{"DriftedTooFarSideways", {{5, kUp}, {1, {16, 11}}, {1, {0, 11}}}, 5},
        StrokeCase{
            "BackOverTheLastAdvance", {{5, kUp}, {1, {16, 11}}, {1, {0, 11}}, {1, {-16, 11}}}, 6},
        StrokeCase{"TenUpIsNotMoreThanTen", {{6, {0, 10}}}, 3},
        StrokeCase{"FifteenSidewaysStillCounts", {{3, {15, 11}}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stroke, OnlyStartsOnTheBaby) {
    HugsRun run(kLevel);
    run.wait(0.5);
    // The same ten steps would earn ten pictures from kStrokeStart; here the finger lands off the
    // baby.
    stroke(run, {700, 800}, {{10, kUp}});
    EXPECT_FALSE(run.level().isDragging());
    EXPECT_EQ(run.level().frameNumber(), 0);
}

TEST(Stroke, ReachesTheLastPictureAndTheBabyStandsLarge) {
    HugsRun run(kLevel);
    run.wait(0.5);
    Hugs_view& level = run.level();
    eng::Vec2 end = stroke(run, kStrokeStart, {{Hugs_view::kLastFrame, kUp}});
    EXPECT_TRUE(level.isStanding());
    // Reaching the last picture ends the drag by itself, while the finger is still down.
    EXPECT_FALSE(level.isDragging());
    EXPECT_FALSE(level.arrow()->isVisible());
    // Lifting the finger now rewinds nothing.
    run.up(end.x, end.y);
    EXPECT_TRUE(run.touchesOn());
    EXPECT_EQ(level.frameNumber(), Hugs_view::kLastFrame);

    // Looks 0.1 s before the growth ends and, after the next wait, 0.1 s past it, to pin the swap
    // from picture to baby.
    run.wait(kGrowSeconds - 0.1);
    EXPECT_TRUE(level.standUpPicture()->isVisible()) << "still growing";
    EXPECT_FALSE(level.baby()->isVisible());
    run.wait(0.2);
    EXPECT_FALSE(level.standUpPicture()->isVisible());
    EXPECT_TRUE(level.baby()->isVisible());
    EXPECT_FLOAT_EQ(level.baby()->getScale(), 1.4f);
    // The two nodes keep separate places and scales: the baby appears at 1.4 and y -628, while the
    // hidden picture stays at 2.4 and y 112.
    EXPECT_NEAR(HugsRun::designPosition(level.baby()).y, -628, 0.01);
    EXPECT_NEAR(HugsRun::designPosition(level.standUpPicture()).y, 512 - 400, 0.01);
    EXPECT_FLOAT_EQ(level.standUpPicture()->getScale(), 2.4f);
}

// A second finger, however it lands, neither stalls nor ends the stroke.
struct Interference {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*during)(HugsRun& run);
};
void PrintTo(const Interference& c, std::ostream* os) {
    *os << c.name;
}

class SecondFinger : public ::testing::TestWithParam<Interference> {};

TEST_P(SecondFinger, LeavesTheStrokeToTheFirst) {
    HugsRun run(kLevel);
    run.wait(0.5);
    eng::Vec2 at = stroke(run, kStrokeStart, {{20, kUp}});
    GetParam().during(run);
    ASSERT_EQ(run.level().frameNumber(), 20) << "only the first finger advances";
    ASSERT_TRUE(run.level().isDragging());
    // Goes on from where the first finger stopped, with no new touch down: 20 + 19 = 39, the last
    // picture.
    moveAlong(run, at, {{19, kUp}});
    EXPECT_EQ(run.level().frameNumber(), 39);
    EXPECT_TRUE(run.level().isStanding());
}

// The trailing 1 is the second finger's id. The palm is never lifted, so there the first finger
// must finish with both down.
INSTANTIATE_TEST_SUITE_P(
    Hugs, SecondFinger,
    ::testing::Values(Interference{"TapsFarAway",
                                   [](HugsRun& run) {
                                       run.down(700, 800, 1);
                                       run.up(700, 800, 1);
                                   }},
                      Interference{"PalmRestsOnTheBaby",
                                   [](HugsRun& run) { run.down(500, 150, 1); }},
                      Interference{"StrokesUpItself",
                                   [](HugsRun& run) {
                                       // From just beside the first finger's last advance.
                                       eng::Vec2 end = stroke(run, {535, 425}, {{10, kUp}}, 1);
                                       run.up(end.x, end.y, 1);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stroke, CancelledByTheBackgroundEndsLikeALift) {
    HugsRun run(kLevel);
    run.wait(0.5);
    stroke(run, kStrokeStart, {{10, kUp}});
    run.background();
    Hugs_view& level = run.level();
    EXPECT_FALSE(level.isDragging());
    EXPECT_EQ(level.frameNumber(), 0);
    EXPECT_FALSE(run.touchesOn());
    // Timers hold while the app is away.
    run.wait(3);
    EXPECT_FALSE(run.touchesOn());
    run.foreground();
    run.wait(0.8);
    EXPECT_FALSE(run.touchesOn());
    // Touches alone are not enough: the rewind from picture 10 shows 11 pictures in about 1.1 s
    // and refuses strokes until it ends.
    run.waitUntil([&] { return run.touchesOn() && !pictureBusy(run); }, 1, "touches back");
    EXPECT_TRUE(level.baby()->isVisible());
    stroke(run, kStrokeStart, {{Hugs_view::kLastFrame, kUp}});
    EXPECT_TRUE(level.isStanding());
}

}  // namespace
}  // namespace hugs_test
