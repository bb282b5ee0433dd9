// Thumbnails put garments on: take-offs, the shirt under the pants, the
// compliment gap, and taps or drags that must not dress the baby.
#include "tests/dressup/DressUpRun.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dressup_test {
namespace {

// One garment category and what wearing its item 1 must show and play. takesOff says whether
// tapping the worn item again removes it.
struct WearCase {
    const char* name;
    int category;
    const char* wornImage;  // of item 1
    const char* sparkle;
    bool takesOff;
};

class Wearing : public ::testing::TestWithParam<WearCase> {};

// Taps item 1 three times. For the cap the worn item goes 1, -1, 1 and the sparkle count 1, 1, 2.
// For the shirt it stays 1, 1, 1 and the sparkle plays once, because a tap on a worn shirt or pair
// of pants does nothing.
TEST_P(Wearing, ASecondTapOnTheWornItemTakesOffOnlyCapGogglesAndShoes) {
    const WearCase& k = GetParam();
    DressUpRun run;
    run.waitForVoice();
    eng::Sprite* garment = run.level().garment(k.category);
    run.tapThumbnail(k.category, 1);
    EXPECT_TRUE(garment->isVisible());
    EXPECT_EQ(garment->getOpacity(), 255);
    EXPECT_EQ(garment->imageName(), k.wornImage);
    EXPECT_EQ(run.level().wornItem(k.category), 1);
    EXPECT_EQ(run.level().wornCategoryCount(), 1);
    EXPECT_EQ(run.timesPlayed(k.sparkle), 1);
    ASSERT_EQ(run.events("particle").size(), 1u);

    // Longer than the half second within which a second tap gets no compliment, so each tap here
    // stands on its own.
    run.wait(0.6);
    run.tapThumbnail(k.category, 1);
    EXPECT_EQ(garment->isVisible(), !k.takesOff);
    // Taking off hides the sprite but keeps it opaque. A garment that was never worn is told apart
    // by opacity 0, so check both when asking whether something shows.
    EXPECT_EQ(garment->getOpacity(), 255) << "a take-off leaves the opacity";
    EXPECT_EQ(run.level().wornItem(k.category), k.takesOff ? -1 : 1);
    EXPECT_EQ(run.timesPlayed(k.sparkle), 1) << "the worn item was put on again";
    EXPECT_EQ(run.events("particle").size(), 1u);

    run.wait(0.6);
    run.tapThumbnail(k.category, 1);
    EXPECT_TRUE(garment->isVisible());
    EXPECT_EQ(run.level().wornItem(k.category), 1);
    // Wearing the same category again must not count as a second one, as the level completes on
    // five different categories.
    EXPECT_EQ(run.level().wornCategoryCount(), 1) << "counted again";
    EXPECT_EQ(run.timesPlayed(k.sparkle), k.takesOff ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, Wearing,
    ::testing::Values(
        WearCase{"Cap", kCap, "phase4_CharCap_1.png", "1. sparkle for cap.mp3", true},
        WearCase{"Goggles", kGoggles, "phase4_Char_Goggolas_1.png", "2.sparkle for goggle.mp3",
                 true},
        WearCase{"Shirt", kShirt, "phase4_char_T-shirt_1.png", "3.sparkle for dress.mp3", false},
        WearCase{"Pants", kPants, "phase4_chart_Pant_1.png", "4.sparkle for pant.mp3", false},
        WearCase{"Shoes", kShoes, "phase4_char_shoes_1.png", "5.sparkle for shoes.mp3", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The shirt starts at order 10 and drops to 8 with the first pants, whether or not a shirt is worn
// by then. Changing the shirt later must not lift it back over the pants.
TEST(Wearing, TheShirtLiesOverTheDiaperUntilTheFirstPantsAndUnderItAfter) {
    for (bool shirtFirst : {true, false}) {
        SCOPED_TRACE(shirtFirst ? "shirt first" : "pants first");
        DressUpRun run;
        eng::Sprite* shirt = run.level().garment(kShirt);
        EXPECT_EQ(shirt->getLocalZOrder(), 10);
        if (shirtFirst) {
            run.tapThumbnail(kShirt, 0);
            EXPECT_EQ(shirt->getLocalZOrder(), 10);
        }
        run.tapThumbnail(kPants, 0);
        EXPECT_EQ(shirt->getLocalZOrder(), 8);
        // The number 8 matters only in relation to the pants, so the relation is checked too.
        EXPECT_LT(shirt->getLocalZOrder(), run.level().garment(kPants)->getLocalZOrder());
        run.tapThumbnail(kShirt, 1);
        EXPECT_EQ(shirt->getLocalZOrder(), 8);
        EXPECT_EQ(shirt->getOpacity(), 255);
    }
}

// Items 2 and 4 share one place. Item 3 sits (-3, 2) from it and item 5 (-1, 2), in design points.
TEST(Wearing, TwoShirtsSitALittleOffTheOthers) {
    DressUpRun run;
    struct {
        int item;
        eng::Vec2 at;
    } const places[] = {{2, {419, 375}}, {3, {416, 377}}, {4, {419, 375}}, {5, {418, 377}}};
    for (const auto& p : places) {
        SCOPED_TRACE("shirt " + std::to_string(p.item));
        run.openCategory(kShirt);
        // A thumbnail outside the view ignores taps, so the later items have to be dragged in
        // first.
        run.bringIntoView(kShirt, p.item);
        run.tapOn(run.thumbnail(kShirt, p.item));
        // Stops the test here if another shirt went on, since its position would say nothing about
        // this item.
        ASSERT_EQ(run.level().wornItem(kShirt), p.item);
        const eng::Vec2 at = DressUpRun::designPosition(run.level().garment(kShirt));
        EXPECT_NEAR(at.x, p.at.x, 0.01);
        EXPECT_NEAR(at.y, p.at.y, 0.01);
    }
}

// Two draws are queued for three taps. The second tap comes too soon and must take none, so the
// third, about 0.6 s after the first, still finds a forced draw and says the same line.
TEST(Wearing, ASecondThumbnailTapWithinHalfASecondSchedulesNoCompliment) {
    DressUpRun run;
    run.openCategory(kCap);
    // Remainder 0: "beautiful .mp3", for each compliment that is scheduled.
    run.forceRandom({0, 0});
    run.tapOn(run.thumbnail(kCap, 0));
    run.wait(0.1);
    EXPECT_EQ(run.timesPlayed("beautiful .mp3"), 1);
    run.tapOn(run.thumbnail(kCap, 1));
    run.wait(0.1);
    EXPECT_EQ(run.level().wornItem(kCap), 1) << "the second tap still dresses";
    EXPECT_EQ(run.timesPlayed("beautiful .mp3"), 1);
    run.wait(0.4);
    run.tapOn(run.thumbnail(kCap, 2));
    run.wait(0.1);
    // The second forced draw was left for this one.
    EXPECT_EQ(run.timesPlayed("beautiful .mp3"), 2);
}

// The line depends on the category as well as the draw: 10 is silent for pants but says "great
// color" for shoes.
TEST(Wearing, EachComplimentSaysTheLineOfItsRemainder) {
    struct Line {
        int category;
        unsigned draw;
        const char* sound;  // null: silence
    };
    const Line lines[] = {{kCap, 9, "beautiful .mp3"},       {kCap, 14, "nice .mp3"},
                          {kCap, 7, "suitable .mp3"},        {kCap, 3, nullptr},
                          {kGoggles, 2, "nice glares .mp3"}, {kGoggles, 17, "nice .mp3"},
                          {kShirt, 15, "cute 1 .mp3"},       {kShirt, 8, "awesome colors .mp3"},
                          {kPants, 21, "wow .mp3"},          {kPants, 10, nullptr},
                          {kPants, 19, "nice .mp3"},         {kShoes, 6, "look so good .mp3"},
                          {kShoes, 10, "great color .mp3"}};
    DressUpRun run;
    int item = 0;
    for (const Line& line : lines) {
        SCOPED_TRACE("category " + std::to_string(line.category) + " draw " +
                     std::to_string(line.draw));
        run.openCategory(line.category);
        // Marked after the category has opened, so sounds from the opening don't count as the
        // answer to the tap.
        const std::size_t effects = run.playedEffects().size();
        run.forceRandom({line.draw});
        // Goes 1, 0, 1, 0 and so on, so a tap never lands on the item already worn. That would
        // take it off or do nothing, and no sparkle would play.
        item = (item + 1) % 2;
        run.tapOn(run.thumbnail(line.category, item));
        // Also carries the run past the half-second gap, so the next tap gets its compliment.
        run.wait(0.6);
        std::vector<std::string> heard = run.playedSince(effects);
        // Must stop the test when nothing played: erasing the first element of an empty vector is
        // undefined.
        ASSERT_FALSE(heard.empty());
        heard.erase(heard.begin());  // the sparkle
        EXPECT_EQ(heard,
                  line.sound ? std::vector<std::string>{line.sound} : std::vector<std::string>{});
    }
}

// The strip is wider than its view, and a still tap fires wherever it lifts.
struct BesideCase {
    // item is the thumbnail to tap, and rightOfView names the edge of the view it must stick out
    // over.
    const char* name;
    int item;
    float scrolled;  // design points the strip is dragged first (negative: left)
    bool rightOfView;
};

class BesideTheView : public ::testing::TestWithParam<BesideCase> {};

// Taps the same thumbnail twice, first on its hidden part and then on its visible part. The second
// tap shows that the first was refused for its place and not because the item was dead.
TEST_P(BesideTheView, AStillTapOnAThumbnailOutsideTheViewChangesNothing) {
    const BesideCase& k = GetParam();
    DressUpRun run;
    run.openCategory(kCap);
    if (k.scrolled != 0) run.dragStrip(kCap, k.scrolled);
    const eng::Rect view = run.level().strip(kCap)->visibleRect();
    const eng::Rect box = DressUpRun::worldBox(run.thumbnail(kCap, k.item));
    const float outsideX =
        k.rightOfView ? (view.maxX() + box.maxX()) / 2 : (view.minX() + box.minX()) / 2;
    // With at least 20 points sticking out, the tap halfway lands 10 or more points beyond the
    // edge. For example, a view ending at 660 and a box from 620 to 720 give a tap at 690 outside
    // and 640 inside.
    ASSERT_TRUE(k.rightOfView ? box.maxX() > view.maxX() + 20 : box.minX() < view.minX() - 20)
        << "the thumbnail does not reach outside the view";
    const std::size_t effects = run.playedEffects().size();
    // Boxes are in screen points but taps take design points, hence the division by the scale.
    run.tap(outsideX / eng::fx(), box.midY() / eng::fy());
    run.wait(0.1);
    EXPECT_EQ(run.level().wornItem(kCap), -1);
    EXPECT_EQ(run.level().garment(kCap)->getOpacity(), 0);
    EXPECT_TRUE(run.playedSince(effects).empty());
    EXPECT_TRUE(run.events("particle").empty());

    // The part the child can see still works.
    const float insideX =
        k.rightOfView ? (view.maxX() + box.minX()) / 2 : (view.minX() + box.maxX()) / 2;
    run.tap(insideX / eng::fx(), box.midY() / eng::fy());
    EXPECT_EQ(run.level().wornItem(kCap), k.item);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, BesideTheView,
    ::testing::Values(BesideCase{"HiddenPartOfAHalfShownThumbnail", 3, 0, true},
                      BesideCase{"ThumbnailScrolledOutToTheLeft", 1, -250, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries a short and a longer drag: even 10 points must count as a drag and not as a tap on the
// thumbnail under the finger.
TEST(Strip, ASidewaysDragOnAThumbnailNeverDressesAndTheStripStaysWhereItWasLeft) {
    for (float dx : {-10.0f, -60.0f}) {
        SCOPED_TRACE("drag " + std::to_string(dx));
        DressUpRun run;
        run.openCategory(kGoggles);
        run.dragStrip(kGoggles, dx);
        const float offset = run.stripOffset(kGoggles);
        // The strip follows the finger one to one. The exact comparison a second later rules out
        // any gliding on or springing back.
        EXPECT_NEAR(offset, dx * eng::fx(), 0.01);
        run.wait(1);
        EXPECT_EQ(run.stripOffset(kGoggles), offset);
        EXPECT_EQ(run.level().wornItem(kGoggles), -1);
        EXPECT_EQ(run.level().garment(kGoggles)->getOpacity(), 0);
    }
}

TEST(Strip, ThumbnailsOfAClosedCategoryCannotChangeTheBaby) {
    DressUpRun run;
    run.openCategory(kCap);
    eng::MenuItem* cap = run.thumbnail(kCap, 0);
    // Taken before closing, because the thumbnail starts to move away as soon as the panel does.
    const eng::Vec2 at = DressUpRun::designCentre(cap);
    run.closeCategory(kCap);
    // The panel is still sliding out under the finger.
    run.tap(at.x, at.y);
    run.wait(0.6);
    EXPECT_EQ(run.level().wornItem(kCap), -1);
    EXPECT_EQ(run.level().garment(kCap)->getOpacity(), 0);
}

}  // namespace
}  // namespace dressup_test
