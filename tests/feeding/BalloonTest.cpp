// The balloon popup: twists per animal, taps ignored while it animates, and
// what the baby gets back.
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

constexpr const char* kSparkle = "Phase1_color_completion.plist";
constexpr eng::Vec2 kSparkleAt{662, 767};

// One row per animal: the twists it needs and where the level's balloon must sit afterwards, since
// that position differs from animal to animal.
struct AnimalCase {
    int animal;
    int twists;
    eng::Vec2 onString;
};

class BalloonAnimal : public ::testing::TestWithParam<AnimalCase> {};

TEST_P(BalloonAnimal, IsDoneAfterItsLastTwist) {
    const AnimalCase& c = GetParam();
    FeedingRun run;
    run.openBalloonPopup();
    run.pickAnimal(c.animal);
    // Starting at 1 leaves one twist out: an animal with 4 twists gets 3 here, and the last comes
    // after the checks below.
    for (int i = 1; i < c.twists; ++i) run.twist();
    // Longer than the 1.1 s that is enough after the last twist, so a popup closing one twist
    // early would already be gone.
    run.wait(1.5);
    ASSERT_NE(run.animalToy(), nullptr) << "one twist short: the popup stays";
    EXPECT_FALSE(run.level().isDone(Task::Balloon));
    EXPECT_TRUE(run.animalToy()->bigBalloonMenu()->isEnabled());

    run.twist();
    run.wait(1.1);
    EXPECT_EQ(run.animalToy(), nullptr);
    EXPECT_TRUE(run.level().isDone(Task::Balloon));
    EXPECT_EQ(run.level().openPopup(), Food_View::Popup::None);
    EXPECT_EQ(BallonClose, 0) << "taken and reset by the level";
    EXPECT_TRUE(run.level().mainButton(kBibButton)->isEnabled());
    EXPECT_EQ(run.level().balloon()->imageName(), "Ballon" + std::to_string(c.animal) + ".png");
    EXPECT_EQ(run.level().balloon()->getPosition(), c.onString);
}

// Animal 3 needs three twists, the others four. The animal number becomes the test's name suffix,
// so it must stay unique in this list.
INSTANTIATE_TEST_SUITE_P(Animals, BalloonAnimal,
                         ::testing::Values(AnimalCase{0, 4, {-20, 540}},
                                           AnimalCase{1, 4, {30, 560}}, AnimalCase{2, 4, {-5, 545}},
                                           AnimalCase{3, 3, {5, 555}}),
                         [](const auto& info) { return std::to_string(info.param.animal); });

TEST(BalloonPopup, TapsWhileItGrowsOrTwistsDoNothing) {
    FeedingRun run;
    run.openBalloonPopup();
    run.tapOn(run.animalToy()->animalButton(2));
    run.wait(0.2);
    // The shelf takes no second choice.
    EXPECT_FALSE(run.animalToy()->animalMenu()->isEnabled());
    run.tapOn(run.animalToy()->animalButton(0));
    // The second tap, on animal 0, must not overwrite the first choice.
    EXPECT_EQ(WhichBallon, 2);
    // Long enough for the big balloon to exist, but not for it to finish growing, so the next tap
    // falls inside the animation.
    run.wait(1.0);
    ASSERT_NE(run.animalToy()->bigBalloon(), nullptr);
    run.tapOn(run.animalToy()->bigBalloonMenu());  // its place, while it is still growing
    EXPECT_EQ(run.animalToy()->twists(), 0);
    // Lets the growth end, so that the next tap is the first one to count.
    run.wait(1.1);

    run.tapOn(run.animalToy()->bigBalloon());
    ASSERT_EQ(run.animalToy()->twists(), 1);
    // The taps land about 0.25, 0.5 and 0.75 s into the twist. The 0.3 s wait after the loop then
    // passes its 1 s end.
    for (int i = 0; i < 3; ++i) {  // during the 1 s twist
        run.wait(0.25);
        run.tapOn(run.animalToy()->bigBalloon());
    }
    EXPECT_EQ(run.animalToy()->twists(), 1);
    // One sound for four taps shows that the ignored ones did not restart the twist either.
    EXPECT_EQ(run.timesPlayed("balloon make.mp3"), 1);
    run.wait(0.3);
    run.twist();
    EXPECT_EQ(run.animalToy()->twists(), 2) << "the next tap after the twist counts";
}

TEST(BalloonPopup, SwallowsEveryTouchOfTheLevel) {
    FeedingRun run;
    run.openBalloonPopup();
    // Counted once the popup is open, so only the two taps below could raise the number.
    const int taps = run.timesPlayed("tap button.mp3");
    run.tapOn(run.level().mainButton(kFoodButton));
    run.tapOn(run.level().milkButton());
    EXPECT_EQ(run.timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(run.level().getChildByTag(Food_View::kFoodListTag), nullptr);
}

// Animal 0 finishes the task and the image is Ballon0.png, yet no sound, particle or happy
// animation follows. The reaction depends on the balloon changing, not on the task being done.
TEST(BalloonPopup, TheBalloonTheBabyHoldsCompletesWithoutReaction) {
    FeedingRun run;
    run.makeBalloon(0);
    EXPECT_TRUE(run.level().isDone(Task::Balloon));
    EXPECT_EQ(run.timesPlayed("bib sparkle.mp3"), 0);
    EXPECT_EQ(run.particlesAt(kSparkle, kSparkleAt), 0);
    EXPECT_TRUE(run.animationsNamed("final_happy").empty());
    EXPECT_EQ(run.level().balloon()->imageName(), "Ballon0.png");
}

// Animal 1 gives a new image, so the sparkle comes once. Making it again leaves both counts at 1,
// because by then the baby already holds Ballon1.png.
TEST(BalloonPopup, ANewBalloonSparklesWithItsImage) {
    FeedingRun run;
    run.makeBalloon(1);
    EXPECT_EQ(run.timesPlayed("bib sparkle.mp3"), 1);
    EXPECT_EQ(run.particlesAt(kSparkle, kSparkleAt), 1);
    EXPECT_EQ(run.level().balloon()->imageName(), "Ballon1.png");

    // The same animal again: done again, quietly.
    run.makeBalloon(1);
    EXPECT_EQ(run.timesPlayed("bib sparkle.mp3"), 1);
    EXPECT_EQ(run.particlesAt(kSparkle, kSparkleAt), 1);
}

}  // namespace
}  // namespace feeding_test
