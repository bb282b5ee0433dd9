// The hint layer is in the scene, unseen, and claims no touch.
#include "Classes/HintAnimation.h"
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

namespace swim_test {
namespace {

TEST(SwimHintTest, TheHiddenHintLayerLetsTheFirstTapReachTheLevel) {
    SwimRun run;
    HintAnimation* hint = nullptr;
    for (const auto& child : run.level().getChildren()) {
        if (auto* found = dynamic_cast<HintAnimation*>(child.get())) hint = found;
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->hand()->getOpacity(), 0);
    EXPECT_EQ(hint->marker()->getOpacity(), 0);

    eng::Vec2 c = run.babyCentre();
    run.tap(c.x, c.y);
    EXPECT_TRUE(run.level().inWater());
    EXPECT_EQ(run.timesPlayed("water splash.mp3"), 1);
}

}  // namespace
}  // namespace swim_test
