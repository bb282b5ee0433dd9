// A stroke lifted early: the pictures play back to the first, touches are off
// for 1 s, and no stroke starts until the rewind has ended.
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

namespace hugs_test {
namespace {

// Lifts a stroke at picture `frame`; returns the game time of the lift.
double liftAt(HugsRun& run, int frame) {
    eng::Vec2 end = stroke(run, kStrokeStart, {{frame, kUp}});
    EXPECT_EQ(run.level().frameNumber(), frame);
    run.up(end.x, end.y);
    return run.now();
}

void waitUntilTime(HugsRun& run, double t) {
    run.wait(t - run.now());
}

TEST(Rewind, LocksTouchesForASecondAndStrokesUntilItEnds) {
    HugsRun run(kLevel);
    run.wait(0.5);
    double lifted = liftAt(run, 12);
    Hugs_view& level = run.level();
    EXPECT_EQ(level.frameNumber(), 0);
    EXPECT_FALSE(level.isDragging());

    waitUntilTime(run, lifted + 0.5);
    EXPECT_FALSE(run.touchesOn());
    EXPECT_TRUE(level.standUpPicture()->isVisible());
    EXPECT_FALSE(level.baby()->isVisible());

    waitUntilTime(run, lifted + 1.1);
    EXPECT_TRUE(run.touchesOn());
    EXPECT_FALSE(level.standUpPicture()->isVisible());
    EXPECT_TRUE(level.baby()->isVisible());
    // The rewind of 13 pictures runs 1.3 s: a stroke now is refused.
    eng::Vec2 end = stroke(run, kStrokeStart, {{3, kUp}});
    EXPECT_FALSE(level.isDragging());
    EXPECT_EQ(level.frameNumber(), 0);
    run.up(end.x, end.y);
    EXPECT_TRUE(run.touchesOn()) << "a refused stroke has nothing to rewind";

    waitUntilTime(run, lifted + 1.7);
    stroke(run, kStrokeStart, {{3, kUp}});
    EXPECT_TRUE(level.isDragging());
    EXPECT_EQ(level.frameNumber(), 3);
    EXPECT_EQ(shownPicture(run), 3);
}

TEST(Rewind, ShowsThePicturesBackToTheFirst) {
    HugsRun run(kLevel);
    run.wait(0.5);
    liftAt(run, 12);
    std::vector<int> shown;
    for (int i = 0; i < 90; ++i) {
        shown.push_back(shownPicture(run));
        run.wait(1.0 / 60);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 12);
    EXPECT_EQ(shown.back(), 0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], 0) << "frame " << i << " shows no stand-up picture";
        EXPECT_LE(shown[i], 12) << "frame " << i;
        if (i > 0) {
            EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i << " goes up again";
        }
    }
    EXPECT_FALSE(pictureBusy(run));
}

TEST(Rewind, ReleasedDuringTheBlinkLeavesThePictureAndStartsOverFromTheFirst) {
    HugsRun run(kLevel);
    // The picture blinks at 5 s for 0.2 s; hold the stroke over that moment.
    run.wait(4.0);
    eng::Vec2 end = stroke(run, kStrokeStart, {{8, kUp}});
    run.wait(5.05 - run.now());
    ASSERT_TRUE(pictureBusy(run)) << "the blink runs";
    run.up(end.x, end.y);
    Hugs_view& level = run.level();
    EXPECT_EQ(level.frameNumber(), 0);
    EXPECT_FALSE(run.touchesOn());
    run.wait(0.5);
    EXPECT_EQ(shownPicture(run), 8) << "no rewind ran";
    run.waitUntil([&] { return run.touchesOn(); }, 0.6, "touches back after 1 s");
    EXPECT_FALSE(level.standUpPicture()->isVisible());
    stroke(run, kStrokeStart, {{1, kUp}});
    EXPECT_EQ(level.frameNumber(), 1);
    EXPECT_EQ(shownPicture(run), 1);
}

TEST(Rewind, TheBlinkRefusesAStrokeWhileItRuns) {
    HugsRun run(kLevel);
    run.wait(5.05);
    ASSERT_TRUE(pictureBusy(run));
    stroke(run, kStrokeStart, {{3, kUp}});
    EXPECT_FALSE(run.level().isDragging());
    EXPECT_EQ(run.level().frameNumber(), 0);
}

}  // namespace
}  // namespace hugs_test
