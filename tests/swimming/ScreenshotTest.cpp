// Pictures of the crossing and of the turn, for a person to look at.
#include "engine/director/DesignCanvas.h"
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

namespace swim_test {
namespace {

TEST(SwimScreenshotTest, MidCrossingAndTurnedAtTheFarWall) {
    SwimRun run;
    run.slideIn();
    run.swimOut(5.0);
    run.press();
    run.wait(2.0);
    // The front water is drawn over the swimming baby.
    eng::Sprite* water = run.level().water1();
    EXPECT_GT(water->getLocalZOrder(), run.level().baby()->getLocalZOrder());
    EXPECT_TRUE(run.worldBox(water).intersectsRect(run.worldBox(run.level().baby())));
    EXPECT_TRUE(run.screenshot(harness::screenshotPath("swim_mid_crossing.png")));
    run.lift();

    run.swimOut(7.8);
    ASSERT_TRUE(run.babyOnMarker(run.level().farMarker()));
    run.press();
    run.wait(2.5);
    EXPECT_TRUE(run.level().farSign()->isVisible());
    EXPECT_LT(run.level().baby()->getScaleX(), 0);
    EXPECT_TRUE(run.screenshot(harness::screenshotPath("swim_turned_far_wall.png")));
}

}  // namespace
}  // namespace swim_test
