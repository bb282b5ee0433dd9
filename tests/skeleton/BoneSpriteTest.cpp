/*
 * Checks that a sprite attached to a skeleton bone takes over the bone's position, scale and turn,
 * and that a list of excluded animations switches its visibility. A test builds its sprite on the
 * fixture's skeleton, steps the scene by hand and compares the sprite with the pose. The skeleton
 * has to be in the running scene, and one frame has to pass, before animation time starts to
 * count.
 */
#include "Classes/BoneSprite.h"
#include "SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class BoneSpriteTest : public testing::Test {
protected:
    // Relies on harness being declared before skeleton: the asset root and texture cache are set
    // up by then, and the skeleton is released before the harness tears them down.
    BoneSpriteTest() {
        skeleton = eng::SkeletonNode::create("puppet.json", "puppet.atlas");
        harness.scene->addChild(skeleton);
    }
    // The raw pointer outlives the local owner because create() makes the sprite a child of the
    // skeleton, which keeps it alive for the test.
    BoneSprite* sprite(const char* bone, float x = 0, float y = 0) {
        auto created = BoneSprite::create("tool.png", skeleton.get());
        created->AttachBone(bone, x, y);
        return created.get();
    }
    // The first frame only registers the per-frame updates.
    void frames(float seconds) { harness.run(seconds, 0.05f); }
    // Compares the whole text, and looks through everything logged since the harness was built.
    bool logged(const std::string& text) const {
        auto events = harness.trace.events("log");
        return std::any_of(events.begin(), events.end(),
                           [&](const eng::Json& e) { return e["text"] == text; });
    }

    test_support::SceneHarness harness{"tests/skeleton/fixtures"};
    eng::Ptr<eng::SkeletonNode> skeleton;
};

TEST_F(BoneSpriteTest, RidesOnItsBoneAsAChildOfTheSkeleton) {
    BoneSprite* tool = sprite("hand", 5, -5);
    EXPECT_EQ(tool->getParent(), skeleton.get());
    EXPECT_EQ(tool->imageName(), "tool.png");
    EXPECT_EQ(tool->className(), "BoneSprite");
    // Two steps of 0.05 s: one registers the updates, the next moves the sprite. The hand rests at
    // (90, 100), so the offset (5, -5) gives (95, 95).
    frames(0.1f);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 95);
    EXPECT_FLOAT_EQ(tool->getPositionY(), 95);
}

TEST_F(BoneSpriteTest, TakesExactlyTheBonesWorldScaleWithDefaultOffsets) {
    BoneSprite* tool = sprite("head");
    frames(0.1f);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 2);
    EXPECT_FLOAT_EQ(tool->getScaleY(), 1.5f);
}

TEST_F(BoneSpriteTest, TurnsAgainstTheBonesCounterClockwiseRotation) {
    BoneSprite* tool = sprite("arm");
    tool->SetOffsetRotation(10);
    // Spends the registering frame before the animation starts, so that the five steps below all
    // count and add up to 0.25 s.
    frames(0.05f);
    skeleton->setAnimation(0, "wave", false);
    frames(0.25f);  // the arm has turned 45 degrees counter-clockwise
    EXPECT_NEAR(tool->getRotation(), 10 - 45, 1e-3);
    EXPECT_NEAR(tool->getPositionY(), 100, 1e-3);
    // Sprites turn clockwise: -35 degrees is the arm's way round.
}

TEST_F(BoneSpriteTest, FollowsAParentBonesRotationInPosition) {
    BoneSprite* tool = sprite("hand");
    frames(0.05f);
    skeleton->setAnimation(0, "wave", false);
    // The hand sits 40 out from the arm at (50, 100). A quarter turn of the arm swings it from
    // (90, 100) to (50, 140).
    frames(0.5f);
    EXPECT_NEAR(tool->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(tool->getPositionY(), 140, 1e-3);
    EXPECT_NEAR(tool->getRotation(), 0, 1e-3);  // the hand's own rotation did not change
}

// The sprite enters the scene together with its skeleton. It has to update after the skeleton in
// each frame, or it would trail the bone by one step, so the check is made after every step and
// not just at the end.
TEST_F(BoneSpriteTest, SpritesBuiltBeforeTheSceneRunsFollowTheSameFramesPose) {
    auto offstage = eng::SkeletonNode::create("puppet.json", "puppet.atlas");
    auto tool = BoneSprite::create("tool.png", offstage.get());
    tool->AttachBone("hand", 0, 0);
    harness.scene->addChild(offstage);
    frames(0.05f);
    offstage->setAnimation(0, "wave", false);
    for (int frame = 0; frame < 6; ++frame) {
        harness.step(0.05f);
        EXPECT_FLOAT_EQ(tool->getPositionY(), offstage->findBone("hand")->worldY) << frame;
    }
    // Proves the arm really moved; a pose that stood still would satisfy the loop as well.
    EXPECT_GT(tool->getPositionY(), 100);
}

TEST_F(BoneSpriteTest, ScalingAndRotationCanBeLeftToTheLevel) {
    BoneSprite* tool = sprite("head");
    tool->CanUpdateScaling(false);
    tool->CanUpdateRotation(false);
    tool->setScale(0.25f);
    tool->setRotation(45);
    // "grow" changes the head's own scale, so a sprite still following it could not keep 0.25.
    skeleton->setAnimation(0, "grow", false);
    frames(1.5f);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(tool->getRotation(), 45);
    EXPECT_FLOAT_EQ(tool->getPositionY(), 180);  // the position still follows
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. An empty playing means no animation is started.
struct VisibilityCase {
    const char* name;
    std::vector<const char*> excluded;
    bool forced;
    bool levelVisible;  // what the level set before the animation
    const char* playing;
    bool expected;
};

class BoneSpriteVisibility : public BoneSpriteTest,
                             public testing::WithParamInterface<VisibilityCase> {};

TEST_P(BoneSpriteVisibility, FollowsTheExcludedList) {
    const VisibilityCase& c = GetParam();
    BoneSprite* tool = sprite("head");
    for (const char* name : c.excluded) tool->ExcludedAnimationInList(name);
    tool->SetForcedVisibility(c.forced);
    // Set before any frame runs, so the result shows whether following overwrote the level's
    // choice or left it alone.
    tool->setVisible(c.levelVisible);
    if (*c.playing) skeleton->setAnimation(0, c.playing, true);
    frames(0.1f);
    EXPECT_EQ(tool->isVisible(), c.expected);
}

// The sprite's visibility is decided for it only when the list has an entry, it is not forced and
// something plays: it is then hidden exactly when the playing name is listed. Otherwise
// levelVisible stands. With {"spin"} listed and "wave" playing, a sprite the level hid is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoneSpriteVisibility,
    testing::Values(
        VisibilityCase{
            "HiddenWhileAnExcludedAnimationPlays", {"spin", "nod"}, false, true, "nod", false},
        VisibilityCase{"ShownWhileAnotherPlays", {"spin"}, false, false, "wave", true},
        VisibilityCase{"EmptyListNeverHides", {}, false, true, "spin", true},
        VisibilityCase{"EmptyListNeverShows", {}, false, false, "spin", false},
        VisibilityCase{"ForcedStaysShown", {"spin"}, true, true, "spin", true},
        VisibilityCase{"ForcedStaysHidden", {"spin"}, true, false, "wave", false},
        VisibilityCase{"NothingPlayingLeavesItAlone", {"spin"}, false, false, "", false},
        // The unknown name is kept: the list is not empty, so it shows the sprite.
        VisibilityCase{"UnknownNameStillCounts", {"nope"}, false, false, "wave", true}),
    [](const testing::TestParamInfo<VisibilityCase>& info) { return info.param.name; });

TEST_F(BoneSpriteTest, HidesAndShowsAgainAsTheAnimationChanges) {
    BoneSprite* tool = sprite("head");
    tool->ExcludedAnimationInList("spin");
    skeleton->setAnimation(0, "spin", true);
    frames(0.1f);
    EXPECT_FALSE(tool->isVisible());
    // Replaces "spin" on the same track. Nothing calls setVisible here: the sprite comes back
    // because visibility is worked out again as frames run.
    skeleton->setAnimation(0, "wave", true);
    frames(0.1f);
    EXPECT_TRUE(tool->isVisible());
}

TEST_F(BoneSpriteTest, ProgrammingErrorsAreLoggedWithTheirAssertionText) {
    // The puppet has no bone of this name. The failed assertion is only logged, so the test can go
    // on and see the sprite keep its place.
    BoneSprite* noBone = sprite("tail");
    noBone->setPosition(7, 8);
    frames(0.1f);
    EXPECT_TRUE(logged("assertion failed: Argument must be non-NULL, Can not find Bone"));
    EXPECT_EQ(noBone->getPosition(), eng::Vec2(7, 8));  // nothing to follow

    sprite("head")->ExcludedAnimationInList("nope");
    EXPECT_TRUE(logged("assertion failed: Invalid Animation Name"));

    auto unnamed = BoneSprite::create("", skeleton.get());
    EXPECT_TRUE(logged("assertion failed: Invalid filename for sprite"));
    EXPECT_EQ(unnamed->getParent(), skeleton.get());
}

}  // namespace
