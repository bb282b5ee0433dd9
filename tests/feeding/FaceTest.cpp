// Wiping the face: only after a meal, 5 opacity a wipe until a cheek is at 50
// or less, then it is finished at once; each meal dirties it again.
#include "Classes/BoneSprite.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

// Cheek indices as cheekDirt and wipeCheek take them; note that left is 1 and right is 0.
constexpr int kLeft = 1, kRight = 0;

TEST(FeedingFace, ATissueBeforeAnyMealCompletesNothing) {
    FeedingRun run;
    run.wipeFace();
    EXPECT_FALSE(run.level().isDone(Task::Face));
    EXPECT_EQ(run.timesPlayed("fresh .mp3"), 0);
    EXPECT_EQ(run.timesPlayed("let's wipe the face .mp3"), 1);
}

// Each wipe takes 5 off: 255 - 41 * 5 = 50. Reaching 50 does not finish the cheek; the 42nd wipe
// finds it at 50 and sets it to 39, from where it fades out.
TEST(FeedingFace, FortyTwoWipesPerCheekFinishIt) {
    FeedingRun run;
    run.feed(1);
    ASSERT_EQ(run.level().cheekDirt(kLeft)->getOpacity(), 255);
    run.takeTissue();
    run.wipeCheek(kLeft, 41);
    EXPECT_EQ(run.level().cheekDirt(kLeft)->getOpacity(), 50);
    EXPECT_EQ(run.level().cheekDirt(kRight)->getOpacity(), 255) << "one cheek at a time";
    run.wipeCheek(kLeft, 1);
    EXPECT_EQ(run.level().cheekDirt(kLeft)->getOpacity(), 39);
    run.wipeCheek(kRight, 41);
    // The left cheek is finished and the right one stands at 50, so the task still waits for one
    // more wipe.
    EXPECT_FALSE(run.level().isDone(Task::Face));
    run.wipeCheek(kRight, 1);
    EXPECT_TRUE(run.level().isDone(Task::Face));
    EXPECT_EQ(run.timesPlayed("fresh .mp3"), 1);
    run.releaseTissue();
    EXPECT_EQ(run.level().cheekDirt(kLeft)->getOpacity(), 0) << "the last wipe fades it out";
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled());
}

// The opacity a cheek starts from and the wipes that finish it, counting the final one that sets
// it to 39.
struct WipeCase {
    int opacity;
    int wipesToClean;
};

class OneWipe : public ::testing::TestWithParam<WipeCase> {};

TEST_P(OneWipe, FinishesACheekAtFiftyOrLess) {
    const WipeCase& c = GetParam();
    FeedingRun run;
    run.feed(1);
    for (int cheek : {kLeft, kRight}) {
        // A fade still running on the dirt would overwrite the opacity set on the next line.
        run.level().cheekDirt(cheek)->stopAllActions();
        run.level().cheekDirt(cheek)->setOpacity(static_cast<std::uint8_t>(c.opacity));
    }
    run.takeTissue();
    // One wipe short of finished. For 41 and 50 this is no wipe at all, which checks that a low
    // opacity alone does not complete the task.
    run.wipeCheek(kLeft, c.wipesToClean - 1);
    run.wipeCheek(kRight, c.wipesToClean - 1);
    EXPECT_FALSE(run.level().isDone(Task::Face));
    run.wipeCheek(kLeft, 1);
    run.wipeCheek(kRight, 1);
    EXPECT_TRUE(run.level().isDone(Task::Face));
    // An upper bound and not an exact value, because the fade-out may already have begun.
    EXPECT_LE(run.level().cheekDirt(kLeft)->getOpacity(), 39) << "set to 39 and fading out";
    EXPECT_LE(run.level().cheekDirt(kRight)->getOpacity(), 39);
    run.releaseTissue();
}

// Both sides of the limit: 50 is finished by one wipe, 51 goes 46 then 39, and 60 goes 55, 50,
// then 39.
INSTANTIATE_TEST_SUITE_P(Opacities, OneWipe,
                         ::testing::Values(WipeCase{41, 1}, WipeCase{50, 1}, WipeCase{51, 2},
                                           WipeCase{60, 3}),
                         [](const auto& info) { return std::to_string(info.param.opacity); });

TEST(FeedingFace, ASecondMealNeedsWipingAgain) {
    FeedingRun run;
    run.feed(1);
    run.wipeFace();
    ASSERT_TRUE(run.level().isDone(Task::Face));
    run.feed(2);
    EXPECT_EQ(run.level().cheekDirt(kLeft)->getOpacity(), 255);
    run.takeTissue();
    // The left cheek gets its full 42 wipes and the right one only 41, so the count stays at the 1
    // from the first meal.
    run.wipeCheek(kLeft, 42);
    run.wipeCheek(kRight, 41);
    EXPECT_EQ(run.timesPlayed("fresh .mp3"), 1) << "not clean until both cheeks are";
    run.wipeCheek(kRight, 1);
    EXPECT_EQ(run.timesPlayed("fresh .mp3"), 2);
    run.releaseTissue();
    EXPECT_EQ(run.timesPlayed("let's wipe the face .mp3"), 1) << "the voice plays once a visit";
}

TEST(FeedingFace, ATissueRightAfterTheMealCleansAtOnce) {
    FeedingRun run;
    run.openList(kFoodButton);
    run.tapEntry(1);
    run.wait(0.6);
    run.closeList();
    run.eat(false);  // the dirt fades in only 0.7 s after the meal
    run.takeTissue();
    // One move is enough for both cheeks: the dirt has not faded in yet, so each is still at 50 or
    // less and its first wipe finishes it.
    run.move(600, 300);
    EXPECT_TRUE(run.level().isDone(Task::Face));
    run.releaseTissue();
}

}  // namespace
}  // namespace feeding_test
