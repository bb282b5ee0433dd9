// The soap reaches a bubble when the bubble lies in the square above and left
// of the finger (the baby is mirrored); all eighteen in one stroke end the
// soaping; the shower rinses only what was reached, the body dirt with 17 and 18.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

BoneSprite* bubble(const BathRun& run, int i) {
    return run.level().boneSprites().soapBubble(i);
}

// One stroke: the soap held and moved just right of and below each bubble given.
void stroke(BathRun& run, const std::vector<int>& bubbles, bool release = true) {
    run.hold(run.layout().soap);
    for (int i : bubbles) {
        eng::Vec2 at = run.shownAt(bubble(run, i));
        run.moveTo({at.x + 4, at.y - 4});
    }
    if (release) {
        run.lift();
        run.waitForTouches();
    }
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

TEST(BathSoap, ReachesTheBubbleAboveAndLeftOfTheFingerOnly) {
    struct Case {
        int bubble;
        float dx, dy;  // the finger from the bubble, design units
        bool reached;
    };
    // Bubble 10 sits alone at the top of the head; 1 on the chest among others.
    for (const Case& c : {Case{9, 4, -4, true}, Case{9, -4, 4, false}, Case{9, 4, 4, false},
                          Case{9, -4, -4, false}, Case{0, 4, -4, true}}) {
        SCOPED_TRACE(testing::Message() << c.bubble << " at " << c.dx << ", " << c.dy);
        BathRun run;
        run.waitForTouches();
        run.hold(run.layout().soap);
        eng::Vec2 at = run.shownAt(bubble(run, c.bubble));
        run.moveTo({at.x + c.dx, at.y + c.dy});
        EXPECT_EQ(bubble(run, c.bubble)->getOpacity(), c.reached ? 255 : 0);
        EXPECT_EQ(run.level().marks().soapApplied, c.reached);
        // The soap rides above the finger.
        EXPECT_NEAR(run.designPosition(run.layout().soap).y, at.y + c.dy + 100, 0.01);
    }
}

TEST(BathSoap, AllEighteenInOneStrokeEndTheSoaping) {
    BathRun run;
    run.waitForTouches();
    stroke(run, range(0, 17), false);
    EXPECT_EQ(run.level().bubblesReachedThisStroke(), 17);
    EXPECT_TRUE(run.nodesShowing("Bath_Tool_completed.plist").empty());
    eng::Vec2 last = run.shownAt(bubble(run, 17));
    run.moveTo({last.x + 4, last.y - 4});
    EXPECT_EQ(run.nodesShowing("Bath_Tool_completed.plist").size(), 1u);
    EXPECT_EQ(run.level().bubblesReachedThisStroke(), 0);
    EXPECT_EQ(run.level().grabs().soap, 0);
    EXPECT_EQ(run.layout().soap->imageName(), "phase2_soapFoam.png");
    EXPECT_NEAR(run.designPosition(run.layout().soap).x, BathLayout::kSoapHome.x, 0.01);
    EXPECT_FALSE(run.touchesOn());
    for (int i = 0; i < BathBoneSprites::kSoapBubbles; ++i) {
        EXPECT_EQ(bubble(run, i)->getOpacity(), 255) << i;
    }
    run.wait(3.1);
    EXPECT_EQ(run.timesPlayed("BathView_baby is enjoying.mp3"), 1);
}

TEST(BathSoap, EarlyReleaseRestartsTheCountButKeepsReachedBubbles) {
    BathRun run;
    run.waitForTouches();
    stroke(run, range(0, 9));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bubble(run, i)->getOpacity(), 255) << i;
    EXPECT_EQ(run.level().bubblesReachedThisStroke(), 0);
    EXPECT_EQ(bubble(run, 9)->getOpacity(), 0);
    // The other nine alone are not a whole stroke.
    stroke(run, range(9, 18));
    EXPECT_TRUE(run.nodesShowing("Bath_Tool_completed.plist").empty());
    stroke(run, range(0, 18));
    EXPECT_EQ(run.nodesShowing("Bath_Tool_completed.plist").size(), 1u);
}

TEST(BathSoap, RinseLowersOnlyReachedBubblesAndBothDirtsMakeTheBabyHappy) {
    BathRun run;
    run.waitForTouches();
    stroke(run, {0, 1, 2, BathBoneSprites::kLeftDirtBubble});
    run.down(120, 500);
    struct Step {
        int moves;
        int reached;
    };
    int done = 0;
    for (Step s : {Step{10, 200}, Step{20, 150}, Step{30, 100}, Step{40, 50}, Step{50, 0}}) {
        run.rub({300, 480}, s.moves - done);
        done = s.moves;
        EXPECT_EQ(bubble(run, 0)->getOpacity(), s.reached) << s.moves;
        EXPECT_EQ(bubble(run, 5)->getOpacity(), 0) << "an unreached bubble showed";
    }
    EXPECT_TRUE(run.level().marks().soapRinsed);
    EXPECT_TRUE(run.level().marks().leftBodyRinsed);
    EXPECT_EQ(run.level().boneSprites().leftDirt()->getOpacity(), 0);
    EXPECT_FALSE(run.level().marks().rightBodyRinsed);
    EXPECT_EQ(run.level().boneSprites().rightDirt()->getOpacity(), 255);
    run.lift();
    run.wait(6);
    EXPECT_FALSE(run.level().happy());
    EXPECT_EQ(run.animationsSet("happy_idle"), 0);

    stroke(run, {BathBoneSprites::kRightDirtBubble});
    run.rinseSoap();
    EXPECT_TRUE(run.level().marks().rightBodyRinsed);
    EXPECT_TRUE(run.level().happy());
    run.wait(6);
    EXPECT_GT(run.animationsSet("happy_idle"), 0);
}

TEST(BathSoap, RinseNeedsABubbleReached) {
    BathRun run;
    run.waitForTouches();
    run.rinseSoap();
    EXPECT_EQ(run.level().counters().soapRinse, 0);
    EXPECT_FALSE(run.level().marks().soapRinsed);
}

}  // namespace
}  // namespace bath_test
