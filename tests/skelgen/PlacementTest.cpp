// Where the levels place each baby and look for sprites riding on its bones,
// those sprites land on the levels' hit rectangles.
#include "tests/skelgen/GeneratedBaby.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace skelgen::test {
namespace {

// The number of steps, not of poses: everyPose checks both ends, so each animation gives 25 poses.
constexpr int kSamples = 24;
// The emoji faces' mouths sit this far below the face's centre.
constexpr double kMouth = -0.19;

Vec plus(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}

// Runs `check` in the setup pose and through each animation.
template <typename Check>
void everyPose(const std::string& skeleton, const std::vector<std::string>& animations,
               Check check) {
    const GeneratedBaby& baby = generatedBaby(skeleton);
    BabyPose pose(baby);
    check(pose, std::string("setup pose"));
    for (const std::string& animation : animations) {
        // The duration is read straight from the lookup, so each listed animation has to exist in
        // the skeleton.
        double duration = baby.data->findAnimation(animation)->duration;
        for (int i = 0; i <= kSamples; ++i) {
            pose.at(animation, duration * i / kSamples);
            check(pose, animation + " at " + std::to_string(duration * i / kSamples));
        }
    }
}

// Turns a corner and a size into two corners: rect(430, 538, 50, 50) spans 430 to 480 and 538 to
// 588.
Box rect(double x, double y, double w, double h) {
    return {x, y, x + w, y + h};
}

// A picture's pixel size as the asset pack's manifest gives it
// ("name | kind | WxH | ..." lines).
Vec pictureSize(const std::string& picture) {
    // Without the variable the manifest is looked for under the working directory. If it cannot be
    // opened, the loop reads no line and the failure below is reported.
    const char* source = std::getenv("PB_SOURCE_DIR");
    std::ifstream manifest(std::string(source ? source : ".") + "/tools/assetgen/manifest.txt");
    std::string line;
    while (std::getline(manifest, line)) {
        // The separator is part of the match, so a longer name that merely begins with this one is
        // passed over.
        if (!line.starts_with(picture + " |")) continue;
        std::stringstream fields(line);
        std::string name, kind, size;
        std::getline(fields, name, '|');
        std::getline(fields, kind, '|');
        std::getline(fields, size, '|');
        Vec wh;
        // A line whose third field is not a size such as " 50x50" is skipped and the search goes
        // on.
        if (std::sscanf(size.c_str(), " %lfx%lf", &wh.x, &wh.y) == 2) return wh;
    }
    // This does not stop the test: the caller goes on with a size of 0 by 0.
    ADD_FAILURE() << picture << " has no size in the asset manifest";
    return {};
}

// The values are x, y, scaleX and scaleY: the skeleton point (0, 400) shows at (448.89, 435.59).
const Placement kCare{448.89, 195.59, 0.6, 0.6};

TEST(CarePlacement, NoseBubbleHangsInTheNoseRectangle) {
    everyPose("care view",
              {"Normal_idel", "Sad_idle 2", "Sad_idle_eyeblink", "eyeball_rotation_sad"},
              [](const BabyPose& pose, const std::string& when) {
                  // The offset is added in skeleton units before the scale, so {-7, -5} moves the
                  // bubble by 4.2 and 3 points on the screen. It is not turned with the bone.
                  Vec bubble = kCare.toScreen(plus(pose.bone("Layer 3 copy 3"), {-7, -5}));
                  EXPECT_TRUE(rect(430, 538, 50, 50).contains(bubble))
                      << when << ": " << bubble.x << ", " << bubble.y;
                  // The bubble follows the bone's rotation; it must hang, not lie.
                  EXPECT_LT(std::abs(pose.boneRotation("Layer 3 copy 3")), 20) << when;
              });
}

TEST(CarePlacement, CreamSpotsSitOnTheirRectangles) {
    struct Spot {
        const char* bone;
        Vec offset;
        Box target;
    };
    // Offsets are in skeleton units and targets in screen points: {0, 120} raises the spot by 72
    // points, towards the centre (434, 651) of its rectangle.
    const Spot spots[] = {{"Layer 3 copy 3", {0, 120}, rect(429, 646, 10, 10)},
                          {"Layer 3 copy 3", {-165, -35}, rect(344, 543, 10, 10)},
                          {"face", {0, -75}, rect(451, 437, 10, 10)}};
    // Picking up the cream starts "Normal_idel", which plays while the spots are rubbed.
    everyPose("care view", {"Normal_idel"}, [&](const BabyPose& pose, const std::string& when) {
        for (const Spot& spot : spots) {
            Vec at = kCare.toScreen(plus(pose.bone(spot.bone), spot.offset));
            // A spot picture 30 points across centred this close covers its rectangle.
            EXPECT_NEAR(at.x, (spot.target.minX + spot.target.maxX) / 2, 10) << when;
            EXPECT_NEAR(at.y, (spot.target.minY + spot.target.maxY) / 2, 10) << when;
        }
    });
}

TEST(CarePlacement, MouthIsUnderTheMilkRectangle) {
    everyPose("care view", {"Normal_idel", "milk_drink"},
              [](const BabyPose& pose, const std::string& when) {
                  // Taken from the picture and not from the bone, so the point follows the
                  // attachment's own offset, rotation and scale.
                  Vec mouth = kCare.toScreen(pose.attachmentPoint("face", 0, kMouth));
                  EXPECT_TRUE(rect(437, 527, 30, 45).contains(mouth))
                      << when << ": " << mouth.x << ", " << mouth.y;
              });
}

const Placement kTitle{580, 199, 0.5, 0.5};
const Placement kSeated{384, -20, 0.7, 0.7};
// The large scale needs an origin far below the screen: a point at skeleton y 800 shows at -628 +
// 1120 = 492.
const Placement kStanding{384, -628, 1.4, 1.4};
const Box kScreen{0, 0, 768, 1024};

// Shared edges count as inside.
bool inside(const Box& inner, const Box& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
           inner.maxY <= outer.maxY;
}

const std::vector<std::string> kSeatedAnimations = {
    "Normal_idel_EB",       "happy_idle_eyeblink",   "happy_idle", "Sad_idle_eyeblink", "Sad_idle",
    "eyeball_rotation_sad", "eyeball_rotation_happy"};

TEST(HugsPlacement, FaceIsOnScreenAtEveryPlacement) {
    everyPose("Hugs view", kSeatedAnimations, [](const BabyPose& pose, const std::string& when) {
        // A slot that shows nothing fails this check, because toScreen turns its empty box into
        // one far larger than the screen.
        EXPECT_TRUE(inside(kSeated.toScreen(pose.slotBox("face")), kScreen)) << "seated, " << when;
    });
    everyPose("Hugs view", {"Normal_idel_EB", "clapping_ani", "final_happy", "happy_idle"},
              [](const BabyPose& pose, const std::string& when) {
                  EXPECT_TRUE(inside(kTitle.toScreen(pose.slotBox("face")), kScreen))
                      << "title, " << when;
              });
    everyPose("Hugs view", {"final_happy"}, [](const BabyPose& pose, const std::string& when) {
        Box face = kStanding.toScreen(pose.slotBox("face"));
        EXPECT_TRUE(inside(face, kScreen)) << "standing, " << when;
        // The kiss zone and the two zones inside it that are not kisses.
        for (Vec zone : {Vec{408, 400}, Vec{217, 418}, Vec{593, 428}}) {
            // The points run from x 217 to 593, so the face has to be at least 376 points wide
            // while still fitting the 768 of the screen.
            EXPECT_TRUE(face.contains(zone)) << "standing, " << when << ": " << zone.x;
        }
    });
}

TEST(HugsPlacement, SeatedBabyCoversTheStartOfTheStroke) {
    everyPose("Hugs view", kSeatedAnimations, [](const BabyPose& pose, const std::string& when) {
        // The test is against one box around all shown attachments, so the point may fall in a gap
        // between two pictures.
        EXPECT_TRUE(kSeated.toScreen(pose.bounds()).contains({529, 205})) << when;
    });
}

TEST(BathPlacement, BabySitsOverItsLegsWithTheDropsInTheFaceShowerZone) {
    // The negative scaleX mirrors the baby: a skeleton point 100 to the right of the origin shows
    // at x 331, 70 points to the left of 401.
    const Placement bath{401, 238, -0.7, 0.7};
    // The leg pictures stand at screen x 274 and 527; the face-shower zone is
    // "phase2_tube.png" centred on (406, 750) at the screen's scale.
    const double legsMiddle = (274 + 527) / 2.0;
    // Reading the size from the manifest lets the zone follow the picture when its size changes
    // there.
    Vec zone = pictureSize("phase2_tube.png");
    Box showerZone = Box::around({406, 750}, zone.x, zone.y);
    everyPose("Bath view",
              {"happy_idle", "Sad_idle_2", "happy_idle_eyeblink", "Sad_idle_eyeblink", "crying_ani",
               "hot_water_2", "clapping_ani"},
              [&](const BabyPose& pose, const std::string& when) {
                  // The middle is 400.5, so the body bone may sway between 392.5 and 408.5.
                  EXPECT_NEAR(bath.toScreen(pose.bone("body")).x, legsMiddle, 8) << when;
                  // 240 skeleton units raise the drops 168 points above the face bone. They have
                  // to lie both in the shower zone and on the face picture.
                  Vec drops = bath.toScreen(plus(pose.bone("face"), {0, 240}));
                  EXPECT_TRUE(showerZone.contains(drops))
                      << when << ": drops shown at " << drops.x << ", " << drops.y;
                  EXPECT_TRUE(bath.toScreen(pose.slotBox("face")).contains(drops)) << when;
              });
    // In the setup pose the face itself stands on the same line.
    BabyPose pose(generatedBaby("Bath view"));
    EXPECT_NEAR(bath.toScreen(pose.bone("face")).x, legsMiddle, 1);
}

TEST(FeedingPlacement, BottleAndMouthMeetTheMouthTarget) {
    const Placement feeding{400, 150, 0.6, 0.6};
    everyPose("happy-birthday", {"happy_idle", "Normal_idel", "happy_idle_eyeblink"},
              [&](const BabyPose& pose, const std::string& when) {
                  // {10, 65} becomes 6 and 39 points at scale 0.6, so the face bone itself has to
                  // show near (398, 463).
                  Vec bottle = feeding.toScreen(plus(pose.bone("face"), {10, 65}));
                  EXPECT_NEAR(bottle.x, 404, 6) << when;
                  EXPECT_NEAR(bottle.y, 502, 6) << when;
                  Vec mouth = feeding.toScreen(pose.attachmentPoint("face", 0, kMouth));
                  EXPECT_NEAR(mouth.x, 404, 12) << when;
                  EXPECT_NEAR(mouth.y, 502, 12) << when;
                  // The cheeks are measured in skeleton units from the middle of the picture, not
                  // from the bone. The limit of 0.45 of the box's width stays just short of its
                  // side edge, which is 0.5 away.
                  Vec centre = pose.attachmentPoint("face", 0, 0);
                  Box face = pose.slotBox("face");
                  for (Vec offset : {Vec{115, 65}, Vec{-100, 65}}) {
                      Vec cheek = plus(pose.bone("face"), offset);
                      EXPECT_LT(std::hypot(cheek.x - centre.x, cheek.y - centre.y),
                                0.45 * (face.maxX - face.minX))
                          << when;
                  }
              });
}

TEST(FeedingPlacement, BibAndBalloonStringRideUpright) {
    const GeneratedBaby& baby = generatedBaby("happy-birthday");
    BabyPose pose(baby);
    // The level turns the bib by 90 and the string by 20 minus their bone's rotation.
    EXPECT_NEAR(90 - pose.boneRotation("body"), 0, 1);
    EXPECT_NEAR(20 - pose.boneRotation("right happy lower arm copy"), 0, 1);
    EXPECT_TRUE(pose.slotBox("body").contains(plus(pose.bone("body"), {0, 210})));
    EXPECT_TRUE(pose.slotBox("right_hand")
                    .contains(plus(pose.bone("right happy lower arm copy"), {135, -5})));
}

TEST(WalkingPlacement, WholeBabyStaysOnScreenFromFirstToLastStep) {
    // The higher placement limits the head and the lower one the feet: at scale 0.5 the top may
    // reach skeleton y 1172 when y is 438, and the bottom may go down to -296 when y is 148.
    for (double y : {438.0, 148.0}) {
        const Placement walking{384, y, 0.5, 0.5};
        everyPose("baby Walking", {"walk_left", "walk_left_to_right", "after_complet_view"},
                  [&](const BabyPose& pose, const std::string& when) {
                      EXPECT_TRUE(inside(walking.toScreen(pose.bounds()), kScreen))
                          << "at y " << y << ", " << when;
                  });
    }
}

}  // namespace
}  // namespace skelgen::test
