// The two bath colours: the water shows the colour poured last, the pink
// bottle's mark stays once earned, the green bottle marks something else.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

constexpr const char* kDrop = "color Drop.mp3";

TEST(BathColours, PinkStepsTintTheWaterAndTheLastPourEndsTheBottle) {
    struct Step {
        int pours;
        int pinkOpacity;
    };
    BathRun run;
    run.waitForTouches();
    eng::Sprite* plain = run.layout().plainWater;
    eng::Sprite* pink = run.layout().pinkWater;
    run.hold(run.layout().pink);
    int poured = 0;
    for (Step step :
         {Step{19, 0}, Step{20, 80}, Step{40, 120}, Step{60, 170}, Step{80, 200}, Step{119, 200}}) {
        run.rub({300, 350}, step.pours - poured);
        poured = step.pours;
        EXPECT_EQ(pink->getOpacity(), step.pinkOpacity) << step.pours;
        EXPECT_EQ(plain->getOpacity(), step.pinkOpacity ? 0 : 255) << step.pours;
    }
    EXPECT_FALSE(run.level().marks().pinkDone);
    EXPECT_GT(run.timesPlayed(kDrop), 0);
    run.rub({300, 350}, 1);
    EXPECT_TRUE(run.level().marks().pinkDone);
    EXPECT_EQ(pink->getOpacity(), 250);
    EXPECT_EQ(run.layout().legImages[4]->imageName(), "phase2_pink Left.png");
    EXPECT_NEAR(run.designPosition(run.layout().pink).x, BathLayout::kPinkHome.x, 0.01);
    EXPECT_FALSE(run.touchesOn());
    // The drops stop with the last pour.
    int drops = run.timesPlayed(kDrop);
    run.wait(2);
    EXPECT_EQ(run.timesPlayed(kDrop), drops);
}

TEST(BathColours, PouringOutsideTheTubStopsTheDrops) {
    BathRun run;
    run.waitForTouches();
    run.keepPouring(Bath_View::Pink, 3);
    run.wait(0.6);
    int drops = run.timesPlayed(kDrop);
    EXPECT_GT(drops, 0);
    // Above the pour area (the strict edge included) nothing more drops.
    run.rub({300, 470}, 2);
    run.wait(2);
    EXPECT_EQ(run.timesPlayed(kDrop), drops);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 3);
}

TEST(BathColours, GreenAfterPinkResetsPinkButKeepsItsMark) {
    BathRun run;
    run.waitForTouches();
    run.pourColour(Bath_View::Pink, 120);
    run.pourColour(Bath_View::Green, 10);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 0);
    EXPECT_EQ(run.layout().pinkWater->getOpacity(), 0);
    EXPECT_EQ(run.layout().greenWater->getOpacity(), 80);
    EXPECT_EQ(run.layout().legImages[5]->imageName(), "phase2_green right.png");
    EXPECT_TRUE(run.level().marks().pinkDone);
    // Pink again: its counter starts from 0, the green one is reset in turn.
    run.pourColour(Bath_View::Pink, 20);
    EXPECT_EQ(run.level().bottle(Bath_View::Green).pours, 0);
    EXPECT_EQ(run.layout().pinkWater->getOpacity(), 80);
    EXPECT_EQ(run.layout().greenWater->getOpacity(), 0);
}

TEST(BathColours, GreenAloneMarksTheShampooAndNeverThePink) {
    BathRun run;
    run.waitForTouches();
    run.pourColour(Bath_View::Green, 110);
    EXPECT_EQ(run.layout().greenWater->getOpacity(), 250);
    EXPECT_TRUE(run.level().marks().shampooPlaced);
    EXPECT_FALSE(run.level().marks().pinkDone);
    EXPECT_EQ(run.level().bottle(Bath_View::Green).grab, 0);
    // Every other task still leaves the level one mark short.
    for (Task t :
         {Task::Water, Task::Legs, Task::Soap, Task::SoapRinse, Task::Shampoo, Task::Towel}) {
        run.doTask(t);
    }
    run.wait(2);
    EXPECT_EQ(marksLine(run.level().marks()), "101111111111");
    EXPECT_TRUE(run.nodesShowing("Full_Screen_Particle.plist").empty());
}

}  // namespace
}  // namespace bath_test
