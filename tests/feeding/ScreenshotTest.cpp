// Headless pictures of the level and its two popups, for a person to look at;
// each also checks that what it shows is where it should be.
#include "Classes/BoneSprite.h"
#include "engine/scene/ProgressBar.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace feeding_test {
namespace {

TEST(FeedingScreenshots, MainPanelAfterAMealAndABib) {
    FeedingRun run;
    run.doTask(Task::Bib);
    run.openList(kFoodButton);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("feeding_food_list.png")));
    run.tapEntry(4);
    run.wait(0.6);
    run.closeList();
    run.eat();
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("feeding_after_meal.png")));
    EXPECT_EQ(run.level().cheekDirt(0)->getOpacity(), 255);
}

TEST(FeedingScreenshots, MilkShakeWithTwoRecipeSweetsInTheCup) {
    FeedingRun run;
    run.openMilkShake();
    run.pourMilk();
    const int first = run.milkShake()->recipe()[0];
    const int second = run.milkShake()->recipe()[1];
    // The second follows at once, so both sit in the cup before the first sinks.
    run.dropInCup(first);
    run.dropInCup(second);
    run.wait(0.2);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("feeding_milkshake_two_sweets.png")));
    EXPECT_FALSE(run.milkShake()->isNeeded(first));
    EXPECT_FALSE(run.milkShake()->isNeeded(second));
    EXPECT_EQ(run.milkShake()->milkLevel()->getPercentage(), 100);
}

TEST(FeedingScreenshots, BalloonAfterTheSecondTwist) {
    FeedingRun run;
    run.openBalloonPopup();
    run.pickAnimal(2);
    run.twist();
    run.twist();
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("feeding_balloon_second_twist.png")));
    EXPECT_EQ(run.animalToy()->bigBalloon()->imageName(), "FV_Animal2_anim_2.png");
}

}  // namespace
}  // namespace feeding_test
