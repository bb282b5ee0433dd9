// Drags of the shovel and the pot: only the dragged box on the small target
// counts; released early they go home and the step asks again; one finger owns
// a drag; a cancelled touch is a release.
#include "Classes/SettingPannel.h"
#include "tests/sandcastle/SandRun.h"

#include <gtest/gtest.h>

namespace sand_test {
namespace {

TEST(ShovelDrag, ReleasedEarlyGoesHomeAndAsksAgain) {
    SandRun run;
    run.dig();
    eng::Vec2 at = run.designCentre(run.level().shovel());
    run.down(at.x, at.y);
    EXPECT_EQ(run.step(), 3);
    EXPECT_TRUE(p9_setting_sand->isHidden());
    run.move(400, 600);
    run.up(400, 600);
    EXPECT_EQ(run.step(), 2);
    EXPECT_FALSE(p9_setting_sand->isHidden());
    EXPECT_NEAR(run.designPosition(run.level().shovel()).x, 117, 0.01);
    EXPECT_NEAR(run.designPosition(run.level().shovel()).y, 481, 0.01);
    EXPECT_EQ(run.level().marker()->getScale(), 0);
    // And it can be picked up again and delivered.
    run.dragShovelToPot();
    EXPECT_EQ(run.step(), 40);
}

TEST(ShovelDrag, OnlyTheShovelsBoxOnTheTargetCounts) {
    SandRun run;
    run.dig();
    eng::Vec2 at = run.designCentre(run.level().shovel());
    run.down(at.x, at.y);
    // The finger on the target: the shovel hangs below and to the right of it, off the target.
    run.move(575, 549);
    EXPECT_EQ(run.step(), 3);
    // The finger away from the target, the shovel's box over it: delivered.
    run.move(SandRun::kShovelOnTarget.x, SandRun::kShovelOnTarget.y);
    EXPECT_EQ(run.step(), 40);
    EXPECT_NEAR(run.designPosition(run.level().shovel()).x, 545, 0.01);
    EXPECT_NEAR(run.designPosition(run.level().shovel()).y, 648, 0.01);
    run.up(SandRun::kShovelOnTarget.x, SandRun::kShovelOnTarget.y);
    EXPECT_EQ(run.step(), 40);
}

TEST(ShovelDrag, ASecondFingerNeitherMovesNorReleasesIt) {
    SandRun run;
    run.dig();
    eng::Vec2 at = run.designCentre(run.level().shovel());
    run.down(at.x, at.y, 0);
    run.down(600, 200, 1);
    run.move(SandRun::kShovelOnTarget.x, SandRun::kShovelOnTarget.y, 1);
    EXPECT_EQ(run.step(), 3);
    run.up(600, 200, 1);
    EXPECT_EQ(run.step(), 3) << "still carried by the first finger";
    run.move(SandRun::kShovelOnTarget.x, SandRun::kShovelOnTarget.y, 0);
    EXPECT_EQ(run.step(), 40);
}

TEST(PotDrag, ACancelledTouchIsARelease) {
    SandRun run;
    run.pourTwoScoops();
    run.turnAndLiftPot();
    eng::Vec2 at = run.designCentre(run.level().pot(1));
    run.down(at.x, at.y);
    EXPECT_EQ(run.step(), 8);
    run.move(450, 500);
    run.background();  // the system cancels the held touch
    run.foreground();
    EXPECT_EQ(run.step(), 6);
    EXPECT_FALSE(p9_setting_sand->isHidden());
    EXPECT_NEAR(run.designPosition(run.level().pot(1)).x, 606, 0.01);
    EXPECT_NEAR(run.designPosition(run.level().pot(1)).y, 436, 0.01);
    run.untilStep(7, 3);  // the hint asks again
    run.dragHeapToCentre();
    EXPECT_EQ(run.step(), 9);
}

TEST(PotDrag, TheHeapVoiceIsCutForPotOneOnly) {
    SandRun run;
    for (int castle = 1; castle <= 2; ++castle) {
        SCOPED_TRACE(castle);
        run.pourTwoScoops();
        run.turnAndLiftPot();
        run.dragHeapToCentre();
        unsigned voice = 0;
        for (const auto& e : run.events("sound")) {
            if (e["op"] == "play" && e["file"] == "bring the heap in the centre .mp3")
                voice = e["id"];
        }
        ASSERT_NE(voice, 0u);
        bool stopped = false;
        for (const auto& e : run.events("sound")) {
            stopped |= e["op"] == "stop" && e.value("id", 0u) == voice;
        }
        EXPECT_EQ(stopped, castle == 1);
        run.tapHeapTwice();
        run.growThreeStages();
        if (castle == 1) run.untilStep(1, 3);
    }
}

}  // namespace
}  // namespace sand_test
