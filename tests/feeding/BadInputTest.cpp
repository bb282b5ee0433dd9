// Touches the system takes away (the app leaving the foreground) and second
// fingers: nothing stays carried, the next task still works.
#include "Classes/MenuTouchDown2.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

// The bib button serves as the probe here. It is disabled while the dish is held, so finding it
// enabled again shows that the cut-off ended the drag and did not just hide it.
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
    // (374, 250) is the dish's resting place, reached within the 0.6 s wait from the drag point
    // (500, 400).
    expectAt(run, run.level().dishFood(), {374, 250});
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled());
    EXPECT_FALSE(run.level().isDone(Task::Food));
    // Eating from the resting place shows that the lost touch left no drag state behind to block a
    // second pick-up.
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
    // The sweet comes from the popup's own recipe, so it is one that still counts as needed when
    // the drag is lost.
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
    // No longer needed means the sweet was accepted on the second try, after its first carry was
    // lost.
    EXPECT_FALSE(popup->isNeeded(sweet));
}

TEST(FeedingBadInput, ASecondFingerLiftedPutsTheTissueBack) {
    FeedingRun run;
    run.takeTissue();
    run.move(500, 400);
    // The last argument is the finger: finger 1 taps at (100, 100) while the first finger still
    // holds the tissue.
    run.down(100, 100, 1);
    run.up(100, 100, 1);
    run.wait(0.6);
    EXPECT_FALSE(run.level().tissueInHand()->isVisible());
    EXPECT_EQ(run.level().tissueButton()->imageName(), "tissueBox.png");
    // The first finger is still down. Its next move must not pull the tissue along, so the tissue
    // is expected at (660, 222) and not near (520, 420).
    run.move(520, 420);
    expectAt(run, run.level().tissueInHand(), {660, 222});
    run.up(520, 420);
}

}  // namespace
}  // namespace feeding_test
