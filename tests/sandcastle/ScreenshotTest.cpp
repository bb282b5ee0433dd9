// Two frames of the beach drawn offscreen with the generated pack and written
// under the build folder: the shovel carried over the pot, and castle 1 at its
// second stage with the marker on the pot.
#include "tests/sandcastle/SandRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sand_test {
namespace {

float distance(eng::Color4B a, eng::Color4B b) {
    return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b));
}

TEST(Screenshot, ShovelCarriedOverThePot) {
    SandRun run;
    run.dig();
    run.render();
    eng::Color4B before = run.pixelAt({560, 620});
    eng::Vec2 at = run.designCentre(run.level().shovel());
    run.down(at.x, at.y);
    run.move(530, 760);  // near the pot, not yet on its rim
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("sand_shovel_over_pot.png")));
    EXPECT_GT(distance(before, run.pixelAt({560, 620})), 40) << "the shovel is not drawn there";
    run.up(530, 760);
}

TEST(Screenshot, CastleOneAtItsSecondStageWithTheMarker) {
    SandRun run;
    run.readyToGrow();
    for (int stage = 0; stage < 2; ++stage) {
        run.untilStep(13);
        run.tapOn(run.level().pot(1));
    }
    run.untilStep(13);
    run.wait(0.5);  // the marker pulses on the pot
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("sand_castle_second_stage.png")));
    EXPECT_GE(run.level().marker()->getScale(), 0.4f);
    EXPECT_EQ(run.level().pot(1)->imageName(),
              "phase9_step" + std::to_string(run.level().design()) + "_Send2.png");
}

}  // namespace
}  // namespace sand_test
