// States the level must not get stuck in: a popup's poll cancelled by crying,
// main buttons working under a popup, a looping meal sound, a removed food
// still moved, a balloon string left frozen, a bib entry stopped halfway, an
// eaten food eaten again.
#include "Classes/BoneSprite.h"
#include "Classes/LevelKit.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

constexpr eng::Vec2 kNowhere{700, 80};

void chooseFood(FeedingRun& run, int n) {
    run.openList(kFoodButton);
    run.tapEntry(n);
    run.wait(0.6);
    run.closeList();
}

// Down on the dish food, one move to the mouth, up: eaten within three frames.
void quickMeal(FeedingRun& run) {
    const eng::Vec2 food = run.designCentre(run.level().dishFood());
    const eng::Vec2 mouth = run.atMouth();
    run.down(food.x, food.y);
    run.move(mouth.x, mouth.y);
    run.up(mouth.x, mouth.y);
}

TEST(FeedingMends, APopupKeepsTheMoodTimersOffAndTheMainButtonsWaitForIt) {
    FeedingRun run;
    chooseFood(run, 2);
    run.openMilkShake();
    run.tap(kNowhere.x, kNowhere.y);  // a touch end inside the popup
    run.wait(30);
    EXPECT_TRUE(run.animationsNamed("crying_ani").empty());
    EXPECT_TRUE(run.loopIds("baby cry.mp3").empty());
    EXPECT_TRUE(run.level().isScheduled(&Food_View::ShowMilkShake));
    EXPECT_FALSE(run.level().isScheduled(&Food_View::CharacterCry));

    // The food can still be eaten behind the popup...
    run.eat();
    EXPECT_TRUE(run.level().isDone(Task::Food));
    // ...but the main buttons stay off under it.
    EXPECT_FALSE(run.level().mainButton(kBalloonButton)->isEnabled());
    run.tapMain(kBalloonButton);
    EXPECT_EQ(run.animalToy(), nullptr);
    ASSERT_NE(run.milkShake(), nullptr);

    run.pourMilk();
    run.addRecipe();
    run.stir();
    run.whip();
    run.wait(1.7);
    EXPECT_EQ(run.timesPlayed("sip.mp3"), 1);
    EXPECT_TRUE(run.level().isDone(Task::MilkShake));
    run.wait(2.7);
    run.openList(kBibButton);
    EXPECT_NE(run.level().getChildByTag(Food_View::kBibListTag), nullptr);
}

TEST(FeedingMends, TwoMealsCloseTogetherLeaveNoEatingSoundLooping) {
    FeedingRun run;
    run.openList(kFoodButton);
    run.tapEntry(1);
    run.wait(0.6);
    run.tapEntry(2);  // lands in 0.5 s, while the first meal goes on
    quickMeal(run);
    const double first = run.now();
    run.wait(0.8 - (run.now() - first));
    ASSERT_EQ(run.level().dishFood()->imageName(), "FV_food2.png");
    quickMeal(run);
    run.wait(2);
    const std::vector<unsigned> ids = run.loopIds("eating.mp3");
    ASSERT_EQ(ids.size(), 2u);
    for (unsigned id : ids) EXPECT_TRUE(run.isStopped(id)) << "eating sound " << id;
    EXPECT_EQ(run.timesPlayed("eating.mp3"), 2);
}

TEST(FeedingMends, AFoodChangedDuringAMealOrADragIsNeverUsedAgain) {
    FeedingRun run;
    run.openList(kFoodButton);
    run.tapEntry(1);
    run.wait(0.6);
    // During the meal: the eaten food is replaced (and freed) mid-way.
    run.tapEntry(3);
    quickMeal(run);
    run.wait(0.6);
    EXPECT_EQ(run.level().dishFood()->imageName(), "FV_food3.png");
    EXPECT_EQ(run.nodesShowing("FV_food1.png").size(), 2u) << "list entry and flying copy only";

    // During a drag: the food changes under the finger; the new one follows it.
    run.tapEntry(5);
    const eng::Vec2 food = run.designCentre(run.level().dishFood());
    run.down(food.x, food.y);
    run.move(500, 300);
    run.wait(0.5);
    ASSERT_EQ(run.level().dishFood()->imageName(), "FV_food5.png");
    run.move(520, 320);
    expectAt(run, run.level().dishFood(), {520, 320});
    run.up(520, 320);
    run.wait(0.6);
    expectAt(run, run.level().dishFood(), {374, 250});
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled()) << "the return enabled them";
}

TEST(FeedingMends, CheeringUpFreesTheBalloonStringAgain) {
    FeedingRun run;
    run.wait(26.1);
    ASSERT_TRUE(run.level().isCrying());
    BoneSprite* string = run.level().balloonString();
    string->setRotation(123);
    run.wait(0.1);
    EXPECT_EQ(string->getRotation(), 123) << "crying: the string does not turn with the arm";
    run.tap(kNowhere.x, kNowhere.y);
    string->setRotation(123);
    run.wait(0.1);
    EXPECT_NE(string->getRotation(), 123) << "cheered up: it turns with the arm again";
}

TEST(FeedingMends, ABibTappedWhileItSlidesInStillReachesItsPlace) {
    FeedingRun run;
    run.tapMain(kBibButton);
    run.wait(0.15);  // entry 12 is passing through the band
    eng::MenuItem* entry = run.entry(12);
    const eng::Vec2 at = run.designCentre(entry);
    ASSERT_GT(at.y, 220);
    ASSERT_LT(at.y, 800);
    run.tapOn(entry);
    run.wait(1.2);
    EXPECT_TRUE(run.level().isDone(Task::Bib));
    expectAt(run, entry, {75, 1700});
    EXPECT_FLOAT_EQ(entry->getScaleX(), eng::fm());
}

TEST(FeedingMends, AnEatenFoodCannotBeEatenAgain) {
    FeedingRun run;
    chooseFood(run, 1);
    quickMeal(run);
    // While it shrinks into the mouth...
    run.wait(0.3);
    const eng::Vec2 shrinking = run.designCentre(run.level().dishFood());
    run.down(shrinking.x, shrinking.y);
    run.move(run.atMouth().x, run.atMouth().y);
    run.up(run.atMouth().x, run.atMouth().y);
    run.wait(1.6);
    ASSERT_EQ(run.timesPlayed("eating.mp3"), 1);
    // ...and where it ended, at scale 0.
    const int taps = run.timesPlayed("tap button.mp3");
    run.down(403, 507);
    run.move(run.atMouth().x, run.atMouth().y);
    run.up(run.atMouth().x, run.atMouth().y);
    run.wait(1.6);
    EXPECT_EQ(run.timesPlayed("eating.mp3"), 1);
    EXPECT_EQ(run.timesPlayed("tap button.mp3"), taps) << "no drag began";
    EXPECT_TRUE(kit::isParked(run.level().dishFood()));
}

}  // namespace
}  // namespace feeding_test
