/*
 * Checks the skeleton's pose arithmetic with no scene or clock involved. An animation of the
 * puppet is applied at a chosen time, which sets local bone and slot values, and the world
 * transforms are then worked out from those. A skeleton keeps what earlier animations set until it
 * is put back to its setup pose, so the order of calls within a test matters. The inherit modes
 * are tested on a two-bone skeleton built in code.
 */
#include "PuppetFixture.h"
#include "engine/skeleton/AnimationApply.h"
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::skel::Skeleton;

class Pose : public testing::Test {
protected:
    // The world transforms are derived from the local values, so they have to be updated after the
    // animation is applied. The animation must exist in the puppet, as the lookup is dereferenced
    // unchecked.
    void poseAt(const char* animation, float time, bool loop = false) {
        eng::skel::applyAnimation(*skeleton.data().findAnimation(animation), skeleton, time, loop);
        skeleton.updateWorldTransform();
    }
    const eng::skel::Bone& bone(const char* name) { return *skeleton.findBone(name); }
    // Gives the slot's index, the same number that drawOrder() lists.
    int slot(const char* name) { return skeleton.data().findSlot(name); }

    Skeleton skeleton{test_support::puppetData()};
};

// No update is called: a new skeleton already has its world transforms. The arm is at (50, 100)
// and the hand 40 further along, hence 90.
TEST_F(Pose, SetupPoseChainsParentTransforms) {
    EXPECT_FLOAT_EQ(bone("hand").worldX, 90);
    EXPECT_FLOAT_EQ(bone("hand").worldY, 100);
    EXPECT_FLOAT_EQ(bone("head").worldScaleX(), 2);
    EXPECT_FLOAT_EQ(bone("head").worldScaleY(), 1.5f);
}

struct FollowCase {
    const char* name;
    const char* animation;
    float time;
    const char* bone;
    float x, y;
};

class PoseFollows : public Pose, public testing::WithParamInterface<FollowCase> {};

TEST_P(PoseFollows, AChildFollowsItsParentsRotation) {
    const FollowCase& c = GetParam();
    // For an eighth of a turn the hand's offset (40, 0) becomes (28.28, 28.28), which puts it at
    // (78.28, 128.28).
    poseAt(c.animation, c.time);
    EXPECT_NEAR(bone(c.bone).worldX, c.x, 1e-3);
    EXPECT_NEAR(bone(c.bone).worldY, c.y, 1e-3);
}

// The body stands at (0, 100). Its quarter turn takes the arm's offset (50, 0) to (0, 50), the
// hand's (90, 0) to (0, 90) and the badge's (10, 0) to (0, 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseFollows,
    testing::Values(
        // The arm turns 90 degrees counter-clockwise at 0.5 s: the hand swings above it.
        FollowCase{"HandAtQuarterTurn", "wave", 0.5f, "hand", 50, 140},
        FollowCase{"HandAtEighthTurn", "wave", 0.25f, "hand", 50 + 40 * std::sqrt(0.5f),
                   100 + 40 * std::sqrt(0.5f)},
        // The body turns: arm and hand swing round it, two levels down.
        FollowCase{"ArmWithBody", "spin", 1, "arm", 0, 150},
        FollowCase{"HandWithBody", "spin", 1, "hand", 0, 190},
        FollowCase{"TranslatedOnlyBadgeStillMoves", "spin", 1, "badge", 0, 110}),
    [](const testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

TEST_F(Pose, OnlyTranslationIgnoresTheParentsRotation) {
    poseAt("spin", 1);
    EXPECT_NEAR(bone("badge").worldRotationX(), 0, 1e-4);
    // Shows that the body did turn in this pose, so the badge's 0 is not simply an unmoved
    // skeleton.
    EXPECT_NEAR(bone("arm").worldRotationX(), 90, 1e-4);
}

// A child at (10, 0) with no transform of its own under a parent turned 90
// degrees and scaled 2 x 3 (x -3 when mirrored): the child's world matrix by
// its inherit mode.
struct InheritCase {
    const char* name;
    eng::skel::Inherit mode;
    bool mirrored;
    float a, b, c, d;
};

class PoseInherits : public testing::TestWithParam<InheritCase> {};

// The child's x axis is (a, c) and its y axis is (b, d). Under Normal the parent's x axis, 2 long
// and turned 90 degrees, is (0, 2), and its y axis, 3 long, is (-3, 0).
TEST_P(PoseInherits, AChildTakesOnlyWhatItsModeInherits) {
    const InheritCase& c = GetParam();
    eng::skel::SkeletonData data;
    data.addBone(
        {.name = "root", .rotation = 90, .scaleX = 2, .scaleY = c.mirrored ? -3.0f : 3.0f});
    // The parent is given by its index, so the root has to be added first. The same order makes
    // the child bones()[1] below.
    data.addBone({.name = "child", .parent = 0, .x = 10, .inherit = c.mode});
    Skeleton skeleton(std::make_shared<const eng::skel::SkeletonData>(std::move(data)));
    const eng::skel::Bone& child = skeleton.bones()[1];
    EXPECT_NEAR(child.a, c.a, 1e-5);
    EXPECT_NEAR(child.b, c.b, 1e-5);
    EXPECT_NEAR(child.c, c.c, 1e-5);
    EXPECT_NEAR(child.d, c.d, 1e-5);
    // Where the child sits always follows the whole parent.
    EXPECT_NEAR(child.worldX, 0, 1e-4);
    // The offset of 10 runs along the parent's x axis: doubled and turned, it ends at (0, 20).
    // Mirroring flips only the y axis, so this holds for all the cases.
    EXPECT_NEAR(child.worldY, 20, 1e-4);
}

using eng::skel::Inherit;
// The determinant a*d - b*c tells a mirror apart: NoScale gives 1 and, mirrored, -1, while
// NoScaleOrReflection gives 1 both times.
INSTANTIATE_TEST_SUITE_P(
    Modes, PoseInherits,
    testing::Values(
        InheritCase{"Normal", Inherit::Normal, false, 0, -3, 2, 0},
        InheritCase{"NormalMirrored", Inherit::Normal, true, 0, 3, 2, 0},
        InheritCase{"OnlyTranslation", Inherit::OnlyTranslation, true, 1, 0, 0, 1},
        // The parent's scale without its turn; a mirror is undone.
        InheritCase{"NoRotation", Inherit::NoRotationOrReflection, false, 2, 0, 0, 3},
        InheritCase{"NoRotationMirrored", Inherit::NoRotationOrReflection, true, 2, 0, 0, 3},
        // The parent's turn without its scale; NoScale keeps a mirror.
        InheritCase{"NoScale", Inherit::NoScale, false, 0, -1, 1, 0},
        InheritCase{"NoScaleMirrored", Inherit::NoScale, true, 0, 1, 1, 0},
        InheritCase{"NoScaleOrReflection", Inherit::NoScaleOrReflection, false, 0, -1, 1, 0},
        InheritCase{"NoScaleOrReflectionMirrored", Inherit::NoScaleOrReflection, true, 0, -1, 1,
                    0}),
    [](const testing::TestParamInfo<InheritCase>& info) { return info.param.name; });

TEST_F(Pose, ScaleKeysMultiplyTheSetupScaleAndSteppedKeysHold) {
    // Just before the key at 1 s the setup scale 2 still holds exactly, with no blending. At the
    // key the factors 2 and 3 apply to the setup scale: 2 * 2 = 4 and 1.5 * 3 = 4.5.
    poseAt("grow", 0.99f);
    EXPECT_FLOAT_EQ(bone("head").scaleX, 2);
    poseAt("grow", 1);
    EXPECT_FLOAT_EQ(bone("head").scaleX, 4);
    EXPECT_FLOAT_EQ(bone("head").scaleY, 4.5f);
}

TEST_F(Pose, OlderBezierHandlesAreFractionsOfTheSegment) {
    poseAt("grow", 0.5f);
    // An ease-in from 0 to 100: well behind the linear 50 halfway.
    EXPECT_GT(bone("body").x, 24);
    EXPECT_LT(bone("body").x, 31);
}

TEST_F(Pose, SlotTimelinesSetAttachmentColourAndDrawOrder) {
    poseAt("blink", 0.25f);
    EXPECT_EQ(skeleton.slots()[slot("eyes")].attachment, nullptr);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2, 3}));
    poseAt("blink", 0.5f);
    ASSERT_NE(skeleton.slots()[slot("eyes")].attachment, nullptr);
    EXPECT_EQ(skeleton.slots()[slot("eyes")].attachment->name, "eyes_open");
    EXPECT_FLOAT_EQ(skeleton.slots()[slot("eyes")].color.a, 0.5f);
    // The list runs from back to front, so slot 3 is now drawn first, behind the others.
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{3, 0, 1, 2}));
}

TEST_F(Pose, LoopedTimeWrapsAndOnceHoldsTheEnd) {
    // Looped, 1.5 s wraps to 0.5 s, where the arm is at its full 90 degrees. Played once, any time
    // past the end gives the last pose, with the arm back at 0.
    poseAt("wave", 1.5f, true);
    EXPECT_NEAR(bone("arm").rotation, 90, 1e-3);
    poseAt("wave", 1.75f, false);
    EXPECT_NEAR(bone("arm").rotation, 0, 1e-3);
}

TEST_F(Pose, SetupPoseOfBonesLeavesSlotsAndTheOtherWayRound) {
    // "spin" turns the body and "nod" closes the eyes, so one change to a bone and one to a slot
    // are in place together.
    poseAt("spin", 1);
    poseAt("nod", 1.5f);
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.slots()[slot("eyes")].attachment->name, "eyes_open");
    EXPECT_FLOAT_EQ(bone("body").rotation, 90);
    // Only the slots were reset, so closing the eyes again is enough: "nod" leaves the body at its
    // 90 degrees.
    poseAt("nod", 1.5f);
    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(bone("body").rotation, 0);
    EXPECT_EQ(skeleton.slots()[slot("eyes")].attachment->name, "eyes_closed");
}

}  // namespace
