// The milk bottle at the mouth: the sucking frames and loop, then the bottle
// back beside the bed 2.5 s later.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

// The sucking loop is audible.
bool sucking(const CareRun& run) {
    for (unsigned id : run.sound().playingEffects()) {
        if (run.sound().effectFile(id) == "careview_milk suck.mp3") {
            return run.sound().isEffectLooped(id);
        }
    }
    return false;
}

TEST(Milk, TheBabyDrinksForTwoAndAHalfSecondsThenTheBottleGoesBack) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kMilkBottle.x, at::kMilkBottle.y);
    run.move(at::kOnMouth.x, at::kOnMouth.y);
    eng::Node* bottle = run.node("careview_milk-bottel.png");
    eng::Node* atMouth = run.node("careview_milkBottle_1.png");
    EXPECT_TRUE(run.isParked(bottle));
    EXPECT_TRUE(atMouth->isVisible());
    EXPECT_FALSE(run.touchesOn());
    EXPECT_TRUE(sucking(run));

    run.wait(1.1);  // frames of 0.5 s: the third shows
    EXPECT_EQ(atMouth->imageName(), "careview_milkBottle3.png");
    run.wait(1.5);
    EXPECT_FALSE(atMouth->isVisible());
    EXPECT_NEAR(run.designPosition(bottle).x, at::kMilkBottle.x, 0.01);
    EXPECT_TRUE(run.touchesOn());
    EXPECT_FALSE(sucking(run));
}

}  // namespace
}  // namespace care_test
