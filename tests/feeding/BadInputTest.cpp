// Touches the system takes away (the app leaving the foreground) and second
// fingers: nothing stays carried, the next task still works.
#include "Classes/MenuTouchDown2.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

TEST(FeedingBadInput, AFoodDragCutOffByTheBackgroundGoesBack) {
    FeedingRun run;
    run.openList(kFoodButton);
    run.tapEntry(2);
    run.wait(0.6);
    run.closeList();
    const eng::Vec2 food = run.designCentre(run.level().dishFood());
    run.down(food.x, food.y);
    run.move(500, 400);
    EXPECT_FALSE(run.level().mainButton(kBibButton)->isEnabled());
    run.background();
    run.foreground();
    run.wait(0.6);
    expectAt(run, run.level().dishFood(), {374, 250});
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled());
    EXPECT_FALSE(run.level().isDone(Task::Food));
    run.eat();
    EXPECT_TRUE(run.level().isDone(Task::Food));
}

TEST(FeedingBadInput, ACarriedMilkBottleCutOffGoesBackAndTheButtonsReturn) {
    FeedingRun run;
    const eng::Vec2 milk = run.designCentre(run.level().milkButton());
    run.down(milk.x, milk.y);
    run.move(500, 300);
    run.background();
    run.foreground();
    run.wait(0.6);
    EXPECT_FALSE(run.level().bottleInHand()->isVisible());
    EXPECT_TRUE(run.level().milkButton()->isVisible() &&
                run.level().milkButton()->getParent()->isVisible());
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled());
    run.drinkMilk();
    EXPECT_TRUE(run.level().isDone(Task::Milk));
}

TEST(FeedingBadInput, ACarriedSweetCutOffGlidesBackAndCanBeAddedAfter) {
    FeedingRun run;
    run.openMilkShake();
    run.pourMilk();
    MilkShake* popup = run.milkShake();
    const int sweet = popup->recipe()[0];
    const eng::Vec2 at = run.designCentre(popup->buttonOf(sweet));
    run.down(at.x, at.y);
    run.move(at.x + 40, at.y - 40);
    ASSERT_TRUE(popup->isCarrying(sweet));
    run.background();
    run.foreground();
    run.wait(0.6);
    EXPECT_FALSE(popup->isCarrying(sweet));
    EXPECT_TRUE(popup->menuOf(sweet)->isVisible());
    EXPECT_FALSE(popup->inHand(sweet)->isVisible());
    run.addRecipe(1);
    EXPECT_FALSE(popup->isNeeded(sweet));
}

// Two fingers on two animals at once, and two on the big balloon: one animal
// is made, the popup closes and nothing of it stays over the level.
TEST(FeedingBadInput, TwoFingersInTheBalloonPopupMakeOneAnimal) {
    FeedingRun run;
    run.openBalloonPopup();
    Animal_Toy* popup = run.animalToy();
    const eng::Vec2 a = run.designCentre(popup->animalButton(1));
    const eng::Vec2 b = run.designCentre(popup->animalButton(2));
    run.down(a.x, a.y, 0);
    run.down(b.x, b.y, 1);
    run.up(b.x, b.y, 1);
    run.up(a.x, a.y, 0);
    run.wait(2.3);
    ASSERT_NE(popup->bigBalloon(), nullptr);
    const int chosen = WhichBallon;
    EXPECT_TRUE(chosen == 1 || chosen == 2) << chosen;
    // One big balloon, of one of the two animals.
    EXPECT_EQ(run.nodesShowing("FV_Animal1_anim_0.png").size() +
                  run.nodesShowing("FV_Animal2_anim_0.png").size(),
              1u);
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 big = run.designCentre(run.animalToy()->bigBalloon());
        run.down(big.x, big.y, 0);
        run.down(big.x + 5, big.y + 5, 1);
        run.up(big.x + 5, big.y + 5, 1);
        run.up(big.x, big.y, 0);
        run.wait(1.1);
    }
    run.wait(1.1);
    EXPECT_EQ(run.animalToy(), nullptr);
    EXPECT_TRUE(run.level().isDone(Task::Balloon));
    EXPECT_EQ(run.level().balloon()->imageName(), "Ballon" + std::to_string(chosen) + ".png");
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled());
}

TEST(FeedingBadInput, ASecondFingerLiftedPutsTheTissueBack) {
    FeedingRun run;
    run.takeTissue();
    run.move(500, 400);
    run.down(100, 100, 1);
    run.up(100, 100, 1);
    run.wait(0.6);
    EXPECT_FALSE(run.level().tissueInHand()->isVisible());
    EXPECT_EQ(run.level().tissueButton()->imageName(), "tissueBox.png");
    run.move(520, 420);
    expectAt(run, run.level().tissueInHand(), {660, 222});
    run.up(520, 420);
}

}  // namespace
}  // namespace feeding_test
