// Strokes that must not leave the pool standing still or scrolling on its own.
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

namespace swim_test {
namespace {

using Phase = swim_view::Phase;

TEST(SwimMendTest, AQuickSecondStrokeAtTheFirstStillScrolls) {
    SwimRun run;
    run.slideIn();
    // down, move, up, down, move: five frames, well inside the first stroke's 0.1 s.
    eng::Vec2 c = run.babyCentre();
    run.down(c.x, c.y);
    run.move(c.x + 3, c.y);
    run.up(c.x + 3, c.y);
    run.down(c.x, c.y);
    run.move(c.x + 3, c.y);
    const float start = run.worldX();
    run.wait(3.0);
    EXPECT_NEAR(start - run.worldX(), run.outward(3.0), run.outward(2 * kFrame));
    run.up(c.x + 3, c.y);

    const float before = run.worldX();
    run.stroke(2.0);
    EXPECT_NEAR(before - run.worldX(), run.outward(2.0), run.outward(2 * kFrame));
}

TEST(SwimMendTest, TheTurnEndsTheStrokeAndLaterTouchesAwayFromTheBabyMoveNothing) {
    SwimRun run;
    run.slideIn();
    run.swimOut(14.3);
    ASSERT_GT(run.worldX(), -3400);
    ASSERT_TRUE(run.babyOnMarker(run.level().farMarker()));

    run.press();
    ASSERT_EQ(run.level().phase(), Phase::Turning);
    const float atTurn = run.worldX();
    EXPECT_FALSE(run.level().strokeAllowed());
    run.wait(3.0);  // the finger stays down through the turn
    EXPECT_EQ(run.worldX(), atTurn);
    run.lift();
    run.wait(2.0);

    const double from = run.now();
    run.drag({650, 150}, {650, 700}, 1.0);
    run.drag({100, 800}, {600, 100}, 1.0);
    run.wait(0.5);
    EXPECT_EQ(run.worldX(), atTurn);
    EXPECT_EQ(run.eventsSince(from), 0);
}

TEST(SwimMendTest, GoingToTheBackgroundEndsAHeldStroke) {
    SwimRun run;
    run.slideIn();
    run.swimOut(2.0);
    run.press();
    run.wait(1.0);
    run.background();
    const float left = run.worldX();
    EXPECT_FALSE(run.level().strokeAllowed());
    run.wait(1.0);
    run.foreground();
    run.wait(2.0);
    EXPECT_EQ(run.worldX(), left);
    EXPECT_FALSE(run.level().strokeAllowed());

    // The next stroke scrolls as usual.
    run.stroke(1.0);
    EXPECT_NEAR(left - run.worldX(), run.outward(1.0), run.outward(2 * kFrame));
}

}  // namespace
}  // namespace swim_test
