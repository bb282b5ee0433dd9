// The faces swap as the animation names promise, and the body moves.
#include "tests/skelgen/GeneratedBaby.h"
#include "tools/skelgen/SkeletonGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace skelgen::test {
namespace {

// The number of steps, not of samples: loops run from 0 to 60 inclusive and take 61 samples, so
// both the first and the last moment are seen.
constexpr int kSamples = 60;

// The faces shown at evenly spaced moments of the animation.
std::vector<std::string> facesOver(const std::string& skeleton, const std::string& animation) {
    // Poses the baby at each moment and records what the "face" slot shows. The animation must
    // exist, because its duration is read without a check.
    const GeneratedBaby& baby = generatedBaby(skeleton);
    BabyPose pose(baby);
    double duration = baby.data->findAnimation(animation)->duration;
    std::vector<std::string> faces;
    for (int i = 0; i <= kSamples; ++i) {
        pose.at(animation, duration * i / kSamples);
        faces.push_back(pose.attachment("face"));
    }
    return faces;
}

bool isBlinkName(const std::string& name) {
    // "eyeblink" is searched for anywhere because it is not always last, as in "swimming ani (
    // eyeblink )"; the short form counts only as an ending.
    return name.find("eyeblink") != std::string::npos || name.ends_with("_EB");
}

TEST(Faces, EveryBlinkClosesTheEyesOnceAndOpensThemAgain) {
    int blinks = 0;
    for (const std::string& skeleton : skeletonNames()) {
        for (const auto& animation : generatedBaby(skeleton).data->animations) {
            if (!isBlinkName(animation.name)) continue;
            ++blinks;
            std::vector<std::string> faces = facesOver(skeleton, animation.name);
            int changes = 0;
            // Each comparison adds 0 or 1, so open, open, closed, closed, open gives 2. A second
            // blink would give 4, and eyes left closed would give 1.
            for (std::size_t i = 1; i < faces.size(); ++i) changes += faces[i] != faces[i - 1];
            EXPECT_EQ(changes, 2) << skeleton << " " << animation.name;
            EXPECT_EQ(faces.front(), faces.back()) << skeleton << " " << animation.name;
            std::set<std::string> shown(faces.begin(), faces.end());
            EXPECT_TRUE(shown.contains("face_blink") || shown.contains("face_sad_blink"))
                << skeleton << " " << animation.name;
        }
    }
    // Guards against the name filter matching nothing, which would let the loop pass without
    // checking a blink.
    EXPECT_GE(blinks, 20);
}

// A face that must turn up in an animation; other faces may appear in it as well.
struct Expression {
    const char* skeleton;
    const char* animation;
    const char* face;  // shown at some moment
};

class ExpressionFace : public testing::TestWithParam<Expression> {};

TEST_P(ExpressionFace, IsShown) {
    std::vector<std::string> faces = facesOver(GetParam().skeleton, GetParam().animation);
    EXPECT_NE(std::find(faces.begin(), faces.end(), GetParam().face), faces.end())
        << GetParam().skeleton << " " << GetParam().animation;
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpressionFace,
    testing::Values(Expression{"care view", "crying_ani", "face_cry"},
                    Expression{"care view", "milk_drink", "face_drink"},
                    Expression{"care view", "Sad_idle 2", "face_sad"},
                    Expression{"Hugs view", "eyeball_rotation_happy", "face_eyeroll"},
                    Expression{"Hugs view", "final_happy", "face_grin"},
                    Expression{"sleep-view", "sleeping", "face_sleep"},
                    Expression{"sleep-view", "sleeping_step_1", "face_sleep"},
                    Expression{"happy-birthday", "eating", "face_eat"},
                    Expression{"happy-birthday", "eyeball_rotation_oopps", "face_oops"},
                    Expression{"Bath view", "hot_water_1", "face_hurt"},
                    Expression{"Bath view", "hot_water_2", "face_cry"},
                    Expression{"baby Walking", "happy_idle", "face_smile"}),
    [](const testing::TestParamInfo<Expression>& info) {
        return testName(std::string(info.param.skeleton) + "_" + info.param.animation);
    });

// How far a bone's world position travels over the animation.
double travel(const std::string& skeleton, const std::string& animation, const std::string& bone,
              bool vertical) {
    // Returns the range between the lowest and highest position on one axis, not the length of the
    // path: a bone that swings out 10 and back again gives 10, not 20.
    const GeneratedBaby& baby = generatedBaby(skeleton);
    BabyPose pose(baby);
    double duration = baby.data->findAnimation(animation)->duration;
    // The start values lie far outside any pose, so the first sample replaces both.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i <= kSamples; ++i) {
        pose.at(animation, duration * i / kSamples);
        Vec p = pose.bone(bone);
        double v = vertical ? p.y : p.x;
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    return hi - lo;
}

// Takes the largest range of seven bones on either axis, so moving one limb is enough. "NULL" is
// the deliberate exception.
TEST(Motion, EveryAnimationButTheEmptyOneMovesTheBaby) {
    for (const std::string& skeleton : skeletonNames()) {
        for (const auto& animation : generatedBaby(skeleton).data->animations) {
            if (animation.name == "NULL") continue;
            double moved = 0;
            for (const char* bone : {"left_hand", "right_hand", "Layer 3 copy 3", "left_ear",
                                     "right_ear", "left_shin", "right_shin"}) {
                moved = std::max({moved, travel(skeleton, animation.name, bone, false),
                                  travel(skeleton, animation.name, bone, true)});
            }
            EXPECT_GT(moved, 4) << skeleton << " " << animation.name;
        }
    }
}

// The limits leave a gap: the stepping shin must rise by more than 20, while the other may sway by
// up to 10 with the body.
TEST(Motion, AStepLiftsTheSteppingLegOnly) {
    EXPECT_GT(travel("baby Walking", "walk_left", "left_shin", true), 20);
    EXPECT_LT(travel("baby Walking", "walk_left", "right_shin", true), 10);
    EXPECT_GT(travel("baby Walking", "walk_left_to_right", "right_shin", true), 20);
    EXPECT_LT(travel("baby Walking", "walk_left_to_right", "left_shin", true), 10);
}

TEST(Motion, ClappingBringsTheHandsTogether) {
    for (const char* skeleton : {"care view", "Hugs view", "Room Decoration", "sleep-view"}) {
        const GeneratedBaby& baby = generatedBaby(skeleton);
        BabyPose pose(baby);
        // Reads the current pose at every call, because pose is captured by reference.
        auto gap = [&] { return std::abs(pose.bone("left_hand").x - pose.bone("right_hand").x); };
        // Measured before any animation is applied, so the hands are compared with the baby's
        // starting pose. If they start 200 apart, they must come closer than 100 at some sample.
        double apart = gap(), closest = apart;
        double duration = baby.data->findAnimation("clapping_ani")->duration;
        for (int i = 0; i <= kSamples; ++i) {
            pose.at("clapping_ani", duration * i / kSamples);
            closest = std::min(closest, gap());
        }
        EXPECT_LT(closest, apart * 0.5) << skeleton;
    }
}

// The false argument selects the horizontal axis, so nodding alone would not pass.
TEST(Motion, CryingShakesTheHeadFromSideToSide) {
    EXPECT_GT(travel("care view", "crying_ani", "Layer 3 copy 3", false), 8);
    EXPECT_GT(travel("happy-birthday", "crying_ani", "Layer 3 copy 3", false), 8);
}

TEST(Motion, TheSwimmerLiesFlatAndStrokes) {
    const GeneratedBaby& baby = generatedBaby("swimming view");
    BabyPose pose(baby);
    pose.at("swimming_ani", 0.2);
    // Both positions come from the same pose, so their difference describes the body and not its
    // movement.
    Vec feet = pose.bone("left_shin"), head = pose.bone("Layer 3 copy 3");
    // Lying along +x: the head is far ahead of the legs and not much above them.
    EXPECT_GT(head.x - feet.x, 300);
    EXPECT_LT(std::abs(head.y - feet.y), 200);
    // Adds the vertical and horizontal ranges, so the stroke may favour either direction: 60 and
    // 50 together pass the limit of 100.
    EXPECT_GT(travel("swimming view", "swimming_ani", "left_hand", true) +
                  travel("swimming view", "swimming_ani", "left_hand", false),
              100);
}

// The head must rise and fall by more than 3 while drifting sideways by less than 10.
TEST(Motion, SleepingBreathesSlowly) {
    EXPECT_GT(travel("sleep-view", "sleeping", "Layer 3 copy 3", true), 3);
    EXPECT_LT(travel("sleep-view", "sleeping", "Layer 3 copy 3", false), 10);
}

}  // namespace
}  // namespace skelgen::test
