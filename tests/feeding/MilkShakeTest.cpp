// The milkshake popup: the recipe drawn, the fixed order of the steps, and
// dimmed buttons that do nothing.
#include "Classes/MenuTouchDown2.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace feeding_test {
namespace {

// Places on the recipe strip by order of drawing, not by sweet number: in recipe {4, 6, 7}, sweet
// 4 takes the first place at x 223.
constexpr eng::Vec2 kStripAt[] = {{223, 813}, {373, 813}, {523, 813}};

// The draws are the random values handed out in turn, and the recipe is what they must lead to.
// Draws 4, 3, 12, 5, 6 pick 5, 4, 5, 6, 7; number 5 is the milk and is drawn again both times,
// which leaves {4, 6, 7}. Draws 1, 9, 7, 15, 0 pick 2, 2, 8, 8, 1, and dropping the repeats leaves
// {2, 8, 1}.
struct RecipeCase {
    const char* name;
    std::vector<unsigned> draws;
    std::vector<int> recipe;
};

class Recipe : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(Recipe, DrawsThreeDifferentSweetsNeverTheMilk) {
    const RecipeCase& c = GetParam();
    FeedingRun run;
    run.forceRandom(c.draws);
    run.openMilkShake();
    MilkShake* popup = run.milkShake();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->recipe(), c.recipe);
    for (int sweet = 1; sweet <= 8; ++sweet) {
        eng::Vec2 at = run.designPosition(popup->stripSprite(sweet));
        auto slot = std::find(c.recipe.begin(), c.recipe.end(), sweet);
        if (slot == c.recipe.end()) {
            // Strip sprites outside the recipe are parked far above the screen instead of being
            // hidden.
            EXPECT_EQ(at.y, 10000) << "sweet " << sweet << " is not in the recipe";
            // The loop also passes number 5, the milk. It is never in the recipe but may still be
            // needed, so it is left out of this check.
            EXPECT_FALSE(popup->isNeeded(sweet) && sweet != MilkShake::kMilk);
        } else {
            eng::Vec2 want = kStripAt[slot - c.recipe.begin()];
            EXPECT_EQ(at.x, want.x) << "sweet " << sweet;
            EXPECT_EQ(at.y, want.y) << "sweet " << sweet;
            EXPECT_TRUE(popup->isNeeded(sweet));
        }
    }
}

// A draw d picks sweet (d & 7) + 1.
INSTANTIATE_TEST_SUITE_P(Draws, Recipe,
                         ::testing::Values(RecipeCase{"InOrder", {0, 1, 2}, {1, 2, 3}},
                                           RecipeCase{"MilkRedrawn", {4, 3, 12, 5, 6}, {4, 6, 7}},
                                           RecipeCase{"RepeatRedrawn", {1, 9, 7, 15, 0}, {2, 8, 1}},
                                           RecipeCase{"HighBitsIgnored", {8, 9, 18}, {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws that make the recipe 2, 3, 4; sweet 1 (home (221, 645)) is not in it.
const std::vector<unsigned> kRecipe234{1, 2, 3};
// Holds only together with kRecipe234; a test that uses it must force those draws before the popup
// opens.
constexpr int kNotInRecipe = 1;
constexpr eng::Vec2 kNotInRecipeHome{221, 645};

TEST(MilkShakeSteps, ARefusedSweetGlidesBackAndItsButtonReturns) {
    FeedingRun run;
    run.forceRandom(kRecipe234);
    run.openMilkShake();
    run.pourMilk();
    MilkShake* popup = run.milkShake();
    const int sweet = kNotInRecipe;
    const eng::Vec2 button = run.designPosition(popup->menuOf(sweet));

    run.dropInCup(sweet);
    // The finger is already up here, but the sweet is still gliding home, so its button has not
    // come back yet.
    EXPECT_FALSE(popup->menuOf(sweet)->isVisible()) << "hidden while it was carried";
    run.wait(0.6);

    EXPECT_FALSE(popup->isCarrying(sweet));
    EXPECT_TRUE(popup->menuOf(sweet)->isVisible());
    // The button is only hidden during the carry and never moved; the sprite in the hand does the
    // travelling.
    EXPECT_EQ(run.designPosition(popup->menuOf(sweet)).x, button.x) << "still on the shelf";
    EXPECT_FALSE(popup->inHand(sweet)->isVisible());
    EXPECT_EQ(run.designPosition(popup->inHand(sweet)).x, kNotInRecipeHome.x);
    EXPECT_EQ(run.designPosition(popup->inHand(sweet)).y, kNotInRecipeHome.y);
    EXPECT_EQ(run.timesPlayed("put tap  button.mp3"), 0);
    // The first wanted sweet is still fully shown on the strip, so the refused one did not advance
    // the recipe.
    EXPECT_EQ(popup->stripSprite(popup->recipe()[0])->getOpacity(), 255);
}

TEST(MilkShakeSteps, SpoonOnlyAfterTheThirdSweetWhipperOnlyAfterStirring) {
    FeedingRun run;
    run.openMilkShake();
    MilkShake* popup = run.milkShake();
    run.pourMilk();
    // Two of the three sweets leave the recipe one short, the last state in which the spoon must
    // still be refused.
    run.addRecipe(2);
    EXPECT_EQ(popup->menuOf(MilkShake::kSpoon)->getOpacity(), MilkShake::kDimmed);
    run.dropInCup(MilkShake::kSpoon);
    run.wait(0.6);
    EXPECT_EQ(run.timesPlayed("stir.mp3"), 0);
    // Stirring would run actions on the mixed shake, so none running shows that it did not begin,
    // in addition to the missing sound.
    EXPECT_EQ(popup->mixedShake()->getNumberOfRunningActions(), 0u);

    run.addRecipe(3);  // the first two are taken already: only the third counts
    EXPECT_EQ(popup->menuOf(MilkShake::kSpoon)->getOpacity(), MilkShake::kEnabled);
    // The third sweet uses up the whole shelf at once, including the milk and the sweets that were
    // never in the recipe.
    for (int sweet = 1; sweet <= 8; ++sweet) {
        EXPECT_EQ(popup->menuOf(sweet)->getOpacity(), MilkShake::kUsedUp) << "sweet " << sweet;
    }
    EXPECT_EQ(popup->menuOf(MilkShake::kWhipper)->getOpacity(), MilkShake::kDimmed);
    run.dropInCup(MilkShake::kWhipper);
    run.wait(2.3);
    EXPECT_EQ(run.timesPlayed("cream.mp3"), 0);
    EXPECT_EQ(popup->creamTop()->getScaleX(), 0);

    run.stir();
    EXPECT_EQ(run.timesPlayed("stir.mp3"), 1);
    EXPECT_EQ(popup->mixedShake()->getOpacity(), 255);
    EXPECT_EQ(popup->menuOf(MilkShake::kWhipper)->getOpacity(), MilkShake::kEnabled);
    run.whip();
    EXPECT_EQ(run.timesPlayed("cream.mp3"), 1);
    run.wait(1.7);
    // From here on the popup has left the level, so the pointer taken above must not be used
    // again.
    EXPECT_EQ(run.milkShake(), nullptr) << "the popup closed";
    EXPECT_TRUE(run.level().isDone(Task::MilkShake));
    EXPECT_EQ(MilkShakeDone, 0) << "taken and reset by the level";

    // The baby drinks from the cup, which then slides away to the right.
    EXPECT_TRUE(run.level().cup()->isVisible());
    EXPECT_EQ(run.animationsNamed("milk_drink").back()["loop"], true);
    run.wait(2.7);
    EXPECT_FALSE(run.level().cup()->isVisible());
    EXPECT_EQ(run.level().cup()->imageName(), "FV_hot_cocoa_straw_5.png");
    // The cup ends one default window width, 768, to the right of x 465, which is x 1233 and out
    // of view.
    expectAt(run, run.level().cup(), {465 + 768, 433});
    EXPECT_TRUE(run.level().mainButton(kMilkShakeButton)->isEnabled());
}

// The reach step brings the open popup to the state in which the thing's button has the given
// opacity.
struct DimmedCase {
    const char* name;
    std::function<void(FeedingRun&)> reach;
    int thing;
    std::uint8_t opacity;
};

class DimmedButton : public ::testing::TestWithParam<DimmedCase> {};

TEST_P(DimmedButton, GivesNoSoundAndStaysShown) {
    const DimmedCase& c = GetParam();
    FeedingRun run;
    run.forceRandom(kRecipe234);
    run.openMilkShake();
    c.reach(run);
    MilkShake* popup = run.milkShake();
    // Confirms that the state was reached; otherwise the checks below would probe a button that is
    // allowed to react.
    ASSERT_EQ(popup->menuOf(c.thing)->getOpacity(), c.opacity);
    // Taken after the reach step, whose own drags may play the same sound.
    const int taps = run.timesPlayed("tap button.mp3");
    const eng::Vec2 at = run.designCentre(popup->buttonOf(c.thing));
    const eng::Vec2 inHandAt = popup->inHand(c.thing)->getPosition();
    run.down(at.x, at.y);
    // The finger stays down during the checks. Had a drag begun, the button would be hidden and
    // the sprite in the hand would have moved by now.
    run.move(at.x + 5, at.y + 5);

    EXPECT_EQ(run.timesPlayed("tap button.mp3"), taps);
    EXPECT_TRUE(popup->menuOf(c.thing)->isVisible());
    EXPECT_FALSE(popup->isCarrying(c.thing));
    EXPECT_EQ(popup->inHand(c.thing)->getPosition(), inHandAt) << "it does not follow the finger";
    run.up(at.x + 5, at.y + 5);
}

// Covers both kinds of refusal: dimmed, for a sweet before the milk and for the milk once poured,
// and used up, for a sweet that was never wanted when the recipe is complete.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DimmedButton,
    ::testing::Values(DimmedCase{"SweetBeforeMilk", [](FeedingRun&) {}, 1, MilkShake::kDimmed},
                      DimmedCase{"MilkPoured", [](FeedingRun& run) { run.pourMilk(); },
                                 MilkShake::kMilk, MilkShake::kDimmed},
                      DimmedCase{"SweetUsedUp",
                                 [](FeedingRun& run) {
                                     run.pourMilk();
                                     run.addRecipe();
                                 },
                                 kNotInRecipe, MilkShake::kUsedUp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feeding_test
