// The far wall counts only at a stroke's first move.
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

namespace swim_test {
namespace {

using Phase = swim_view::Phase;

TEST(SwimWallTest, TheWallPassingUnderAHeldStrokeDoesNotTurnTheBabyAPressOnItDoes) {
    SwimRun run;
    run.slideIn();
    run.swimOut(10);
    ASSERT_FALSE(run.babyOnMarker(run.level().farMarker()));

    // One stroke held until the world has run its full way: the wall passes the finger.
    run.press();
    bool passed = false;
    for (int i = 0; i < 8 * 10; ++i) {
        run.wait(0.1);
        passed = passed || run.babyOnMarker(run.level().farMarker());
    }
    EXPECT_TRUE(passed);
    EXPECT_FLOAT_EQ(run.worldX(), -3400);
    EXPECT_EQ(run.level().phase(), Phase::SwimmingOut);
    EXPECT_FALSE(run.level().turned());
    EXPECT_GT(run.level().baby()->getScaleX(), 0);
    run.lift();

    // Pressing again with the first move on the wall turns it.
    ASSERT_TRUE(run.babyOnMarker(run.level().farMarker()));
    run.press();
    EXPECT_EQ(run.level().phase(), Phase::Turning);
    EXPECT_TRUE(run.level().turned());
    run.wait(2.0);
    EXPECT_LT(run.level().baby()->getScaleX(), 0);
}

}  // namespace
}  // namespace swim_test
