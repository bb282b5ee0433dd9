// Shampoo: placed on the head it dims and stays out of reach until rinsed or
// the face is dried; fifty rubs make the foam the shower rinses. Towel: on
// once the face is wet, a hundred and fifty wipes dry it, and a wet face
// needs drying again.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

TEST(BathShampoo, PlacedBottleIsDimAndOutOfReachUntilTheRinseEnds) {
    BathRun run;
    run.waitForTouches();
    run.placeShampoo();
    EXPECT_TRUE(run.level().marks().shampooPlaced);
    // A placed bottle reads 2 and one in the hand reads 1, as the end of this test shows.
    EXPECT_EQ(run.level().grabs().shampoo, 2);
    run.wait(3.5);
    eng::Sprite* bottle = run.layout().shampoo;
    EXPECT_EQ(bottle->getOpacity(), 160);
    EXPECT_NEAR(run.designPosition(bottle).x, BathLayout::kShampooHome.x, 0.01);
    EXPECT_NEAR(bottle->getRotation(), 0, 0.01);
    // The count is taken first so that only a sound from this attempt would change it; placing the
    // bottle may have played it already.
    int taps = run.timesPlayed("ui_Other button.mp3");
    run.hold(bottle);
    run.moveTo({300, 300});
    run.lift();
    EXPECT_EQ(run.timesPlayed("ui_Other button.mp3"), taps) << "the placed bottle was picked up";
    EXPECT_NEAR(run.designPosition(bottle).x, BathLayout::kShampooHome.x, 0.01);

    // Rubbing up the foam does not bring the bottle back; it stays at 160 until the rinse returns
    // it to 255.
    run.rubShampoo(50);
    EXPECT_EQ(bottle->getOpacity(), 160);
    run.rinseShampoo();
    EXPECT_TRUE(run.level().marks().shampooRinsed);
    EXPECT_EQ(bottle->getOpacity(), 255);
    EXPECT_TRUE(run.level().shampooEnabled());
    run.hold(bottle);
    EXPECT_EQ(run.level().grabs().shampoo, 1);
}

TEST(BathShampoo, FiftyRubsMakeTheFoam) {
    BathRun run;
    run.waitForTouches();
    run.placeShampoo();
    run.wait(3.1);
    BoneSprite* foam = run.level().boneSprites().foamBubble(0);
    struct Step {
        int rubs;
        int foam;
    };
    run.down(370, 890);
    int done = 0;
    // The rubs are running totals, so each step adds only the difference. One more rub after 19
    // lifts the foam from 50 to 100, which puts that change at the 20th.
    for (Step s : {Step{1, 50}, Step{19, 50}, Step{20, 100}, Step{30, 180}, Step{40, 210}}) {
        run.rub({370, 890}, s.rubs - done);
        done = s.rubs;
        EXPECT_EQ(foam->getOpacity(), s.foam) << s.rubs;
    }
    EXPECT_EQ(run.layout().shampooBlob->getOpacity(), 150);
    EXPECT_TRUE(run.nodesShowing("Bath_Tool_completed.plist").empty());
    // These ten bring the total to 50, which finishes the foam: the bubbles turn fully opaque, the
    // blob is scaled away and the tool celebration shows.
    run.rub({370, 890}, 10);
    for (int i = 0; i < BathBoneSprites::kFoamBubbles; ++i) {
        EXPECT_EQ(run.level().boneSprites().foamBubble(i)->getOpacity(), 255) << i;
    }
    EXPECT_EQ(run.layout().shampooBlob->getScaleX(), 0);
    EXPECT_EQ(run.nodesShowing("Bath_Tool_completed.plist").size(), 1u);
    // More rubbing does nothing now.
    run.rub({370, 890}, 10);
    EXPECT_EQ(run.level().counters().headRub, 50);
    run.lift();
    run.wait(1.1);
    EXPECT_EQ(run.timesPlayed("BathView_add shower gel to the water.mp3"), 1);
}

TEST(BathShampoo, RubbingWithoutTheShampooDoesNothing) {
    BathRun run;
    run.waitForTouches();
    // Sixty would be more than enough with shampoo on the head, so the zero count comes from its
    // absence.
    run.rubShampoo(60);
    EXPECT_EQ(run.level().counters().headRub, 0);
    EXPECT_EQ(run.level().boneSprites().foamBubble(0)->getOpacity(), 0);
}

TEST(BathTowel, WetFaceTurnsTheTowelOnAndWipingDriesIt) {
    BathRun run;
    run.waitForTouches();
    EXPECT_FALSE(run.level().towelEnabled());
    EXPECT_EQ(run.layout().towel->getOpacity(), 50);
    // Off, the towel cannot be picked up.
    run.hold(run.layout().towel);
    EXPECT_EQ(run.level().grabs().towel, 0);
    run.lift();

    BoneSprite* drops = run.level().boneSprites().faceDrops();
    run.down(120, 500);
    struct Step {
        int moves;
        int opacity;
    };
    int done = 0;
    // The face shower tests the head where the move before left it.
    for (Step s : {Step{5, 0}, Step{6, 50}, Step{11, 150}, Step{21, 255}}) {
        // Moves are totals here as well. With the first one not counted, the drops change at 5, 10
        // and 20 counted moves, which is why the table has 6, 11 and 21.
        run.rub({400, 700}, s.moves - done);
        done = s.moves;
        EXPECT_EQ(drops->getOpacity(), s.opacity) << s.moves;
    }
    run.lift();
    run.wait(1.25);
    ASSERT_TRUE(run.level().towelEnabled());
    EXPECT_EQ(run.layout().towel->getOpacity(), 255);

    run.hold(run.layout().towel);
    eng::Vec2 face = run.shownAt(drops);
    done = 0;
    // This move lays the towel on the face and sets its mark but is not counted as a wipe, so done
    // stays 0 and the table below counts wipes.
    run.rub({face.x, face.y - 100}, 1);
    EXPECT_TRUE(run.level().marks().towelMoved);
    for (Step s : {Step{30, 200}, Step{60, 150}, Step{90, 100}, Step{120, 30}}) {
        run.rub({face.x, face.y - 100}, s.moves - done);
        done = s.moves;
        EXPECT_EQ(drops->getOpacity(), s.opacity) << s.moves;
    }
    // Wipes 121 to 149 leave the face wet; the single one after them is the 150th, move 151 in
    // all.
    run.rub({face.x, face.y - 100}, 29);
    EXPECT_FALSE(run.level().marks().faceWiped);
    run.rub({face.x, face.y - 100}, 1);
    EXPECT_TRUE(run.level().marks().faceWiped);
    EXPECT_EQ(drops->getOpacity(), 0);
    // The towel sound runs eight times in all after the wipes.
    run.wait(0.6);
    EXPECT_EQ(run.nodesShowing("Bath_Tool_completed.plist").size(), 1u);
    EXPECT_FALSE(run.level().towelEnabled());
    EXPECT_EQ(run.layout().towel->getOpacity(), 50);
    // The count is back at 0, so the next drying starts from the beginning.
    EXPECT_EQ(run.level().counters().towelWipe, 0);
}

TEST(BathTowel, TowelSoundPlaysEightTimesAfterAWipe) {
    BathRun run;
    run.waitForTouches();
    run.showerFace(20);
    run.wait(1.3);
    run.hold(run.layout().towel);
    eng::Vec2 face = run.shownAt(run.level().boneSprites().faceDrops());
    // One move lays the towel and one wipes. The eight sounds then come during five seconds with
    // the finger still, so they need no further moves.
    run.rub({face.x, face.y - 100}, 2);
    run.wait(5);
    EXPECT_EQ(run.timesPlayed("towel drag.mp3"), 8);
    run.lift();
}

TEST(BathTowel, ShoweringTheDriedFaceWetsItAgain) {
    BathRun run;
    run.waitForTouches();
    run.dryFace();
    ASSERT_TRUE(run.level().marks().faceWiped);
    // A mark already earned is taken back here at once, while the towel gets the wait below to
    // come on.
    run.showerFace(20);
    EXPECT_FALSE(run.level().marks().faceWiped);
    run.wait(1.3);
    EXPECT_TRUE(run.level().towelEnabled());
    run.wipeFace(150);
    EXPECT_TRUE(run.level().marks().faceWiped);
}

TEST(BathTowel, TheShampooRinseWetsTheFaceAndTurnsTheTowelOn) {
    BathRun run;
    run.waitForTouches();
    run.shampooHair();
    EXPECT_TRUE(run.level().towelEnabled());
    BoneSprite* drops = run.level().boneSprites().faceDrops();
    EXPECT_TRUE(drops->isVisible());
    // The drops are visible right after the rinse; the wait gives them time to reach full opacity.
    run.wait(3.1);
    EXPECT_EQ(drops->getOpacity(), 255);
    run.wipeFace(150);
    EXPECT_TRUE(run.level().marks().faceWiped);
}

TEST(BathTowel, SoapingTurnsTheTowelOffUntilItComesBackOn) {
    BathRun run;
    run.waitForTouches();
    run.showerFace(20);
    run.wait(1.3);
    ASSERT_TRUE(run.level().towelEnabled());
    run.hold(run.layout().soap);
    eng::Vec2 at = run.shownAt(run.level().boneSprites().soapBubble(0));
    // Soaping at a single bubble is enough to turn the towel off, though the face has not been
    // dried.
    run.moveTo({at.x + 4, at.y - 4});
    EXPECT_FALSE(run.level().towelEnabled());
    EXPECT_EQ(run.layout().towel->getOpacity(), 50);
    run.lift();
    run.waitForTouches();
    // The soap rinse brings it back once the face was wet.
    run.rinseSoap();
    run.wait(1.3);
    EXPECT_TRUE(run.level().towelEnabled());
}

}  // namespace
}  // namespace bath_test
