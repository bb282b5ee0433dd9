// Every skeleton the levels load has the bones and animations they drive, and
// an atlas whose regions cover every attachment with drawn pixels.
#include "tests/skelgen/GeneratedBaby.h"
#include "tools/skelgen/SkeletonGenerator.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace skelgen::test {
namespace {

// What one skeleton file must contain. Names are matched character for character, odd spellings
// and spaces included, and an empty bone list adds nothing to the bones required of every
// skeleton.
struct Needs {
    const char* skeleton;
    std::vector<std::string> bones;
    std::vector<std::string> animations;
};

// The names the levels and the title screen use for each skeleton file.
const std::vector<Needs>& needs() {
    // Built on the first call, so the suite instantiation below can use it whatever the order of
    // static initialization. Similar animations are spelled differently between files, such as
    // "Sad_idle_2", "Sad_idle 2" and "Sad_idle", so an entry cannot simply be copied from one
    // skeleton to another.
    static const std::vector<Needs> all = {
        {"baby Walking",
         {},
         {"happy_idle", "walk_left", "walk_right_to_left", "walk_left_to_right",
          "after_complet_view", "happy_idle_eyeblink", "walk_left_idel_eyeblink",
          "walk_right_idel_eyeblink", "walk_left_idel", "walk_right_idel",
          "walk_left_idel_funny_movmet", "walk_right_idel_funny_movment"}},
        {"Bath view",
         {"body", "face", "left_ear", "right_ear"},
         {"happy_idle", "happy_idle_eyeblink", "Sad_idle_2", "Sad_idle_eyeblink", "crying_ani",
          "eyeball_rotation_sad", "hot_water_1", "hot_water_2", "hot_water_3", "clapping_ani"}},
        {"care view",
         {"Layer 3 copy 3", "face"},
         {"Normal_idel", "Sad_idle_eyeblink", "Sad_idle 2", "eyeball_rotation_sad", "crying_ani",
          "eyeball_rotation_happy", "final_happy", "final_happy_eyeblink", "milk_drink",
          "clapping_ani"}},
        {"happy-birthday",
         {"face", "body", "right happy lower arm copy"},
         {"happy_idle", "happy_idle_eyeblink", "eating", "Sad_idle_eyeblink", "Normal_idel_EB",
          "Normal_idel", "eyeball_rotation_oopps", "eyeball_rotation_happy", "eyeball_rotation_sad",
          "final_happy", "final_happy_eyeblink", "no_eating_sad", "milk_drink", "crying_ani",
          "clapping_ani"}},
        {"Hugs view",
         {},
         {"Normal_idel_EB", "final_happy", "eyeball_rotation_sad", "eyeball_rotation_happy",
          "happy_idle_eyeblink", "happy_idle", "Sad_idle_eyeblink", "Sad_idle", "clapping_ani",
          "final_happy_eyeblink", "NULL"}},
        {"Room Decoration",
         {},
         {"happy_idle", "happy_idle_eyeblink", "eyeball_rotation_happy", "Sad_idle 2",
          "Sad_idle_eyeblink", "eyeball_rotation_sad", "clapping_ani", "final_happy"}},
        {"sand_castle",
         {},
         {"final_happy", "happy_idle_eyeblink", "eyeball_rotation_happy", "Sad_idle 2",
          "Sad_idle_eyeblink", "eyeball_rotation_sad", "clapping_ani"}},
        {"sleep-view",
         {},
         {"happy_idle", "happy_idle_eyeblink", "movement_1", "eyeball_rotation_sad",
          "eyeball_rotation_oopps", "eyeball_rotation_happy", "Sad_idle 2", "Sad_idle_eyeblink",
          "crying_ani", "Normal_idel", "Normal_idel_EB", "clapping_ani", "sleeping_step_1",
          "sleeping"}},
        {"swimming view",
         {},
         {"seting_idel_happy", "seting_idel_happy_eyeblink", "seting_idel_sad",
          "seting_idel_sad_eyeblink", "seting to eanter water", "standing_water_happy",
          "standing_water_happy_idel_eyeblink", "standing_water_sad",
          "standing_water_sad_idel_eyeblink", "standing_water_to_swimming", "idel_happy",
          "swimming_ani", "swimming ani ( eyeblink )"}},
    };
    return all;
}

TEST(SkeletonNames, AreTheNineFilesTheGameLoads) {
    std::set<std::string> expected;
    for (const Needs& n : needs()) expected.insert(n.skeleton);
    std::vector<std::string> names = skeletonNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    // The set comparison hides a name listed twice; the count of the original vector reveals it.
    EXPECT_EQ(names.size(), 9u);
}

class EachSkeleton : public testing::TestWithParam<Needs> {};

TEST_P(EachSkeleton, HasEveryBoneAndAnimationTheGameDrives) {
    const GeneratedBaby& baby = generatedBaby(GetParam().skeleton);
    // findBone gives an index, and 0 is a valid one, so the test is for at least 0. The checks do
    // not stop at the first failure, so one run lists every missing name.
    for (const std::string& bone : GetParam().bones) {
        EXPECT_GE(baby.data->findBone(bone), 0) << bone;
    }
    for (const std::string& animation : GetParam().animations) {
        EXPECT_NE(baby.data->findAnimation(animation), nullptr) << animation;
    }
    // A bone sprite may ride on any of the levels' bones, so every baby has them all.
    for (const char* bone : {"body", "face", "left_ear", "right_ear", "Layer 3 copy 3",
                             "right happy lower arm copy"}) {
        EXPECT_GE(baby.data->findBone(bone), 0) << bone;
    }
}

// Goes from each attachment in the skin to its atlas region, then to that region's pixels in the
// PNG. The page size in the atlas must also agree with the real image, since regions are placed in
// page pixels.
TEST_P(EachSkeleton, AtlasRegionsCoverEveryAttachmentWithDrawnPixels) {
    const GeneratedBaby& baby = generatedBaby(GetParam().skeleton);
    // All regions are measured against this one page, so a second page would make the checks below
    // meaningless.
    ASSERT_EQ(baby.atlas.pages.size(), 1u);
    const eng::skel::AtlasPage& page = baby.atlas.pages[0];
    EXPECT_EQ(page.name, std::string(GetParam().skeleton) + ".png");

    // The surface is released by its deleter on every way out of the test, including a failed
    // ASSERT.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png((baby.folder / page.name).c_str()),
        cairo_surface_destroy);
    // Cairo reports a failed load through the surface's status and not through a null pointer, so
    // the status has to be checked before the size and pixels are used.
    ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), page.width);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), page.height);
    // The pixels belong to the surface and stay valid only while image holds it. Rows are stride
    // bytes apart, which may be more than 4 * width, so row offsets must use stride.
    const unsigned char* pixels = cairo_image_surface_get_data(image.get());
    int stride = cairo_image_surface_get_stride(image.get());

    std::size_t attachments = 0;
    for (const auto& slot : baby.data->skin) {
        for (const auto& [name, attachment] : slot) {
            ++attachments;
            // An attachment without a path of its own uses its name as the region name. The lookup
            // must succeed before the region is dereferenced.
            const eng::skel::AtlasRegion* region =
                baby.atlas.findRegion(attachment.path.empty() ? name : attachment.path);
            ASSERT_NE(region, nullptr) << name;
            EXPECT_GE(region->x, 0) << name;
            EXPECT_GE(region->y, 0) << name;
            EXPECT_LE(region->x + region->width, page.width) << name;
            EXPECT_LE(region->y + region->height, page.height) << name;
            int opaque = 0;
            for (int y = region->y; y < region->y + region->height; ++y) {
                for (int x = region->x; x < region->x + region->width; ++x) {
                    // ARGB32 in native order: alpha is the high byte.
                    auto argb =
                        *reinterpret_cast<const std::uint32_t*>(pixels + y * stride + 4 * x);
                    // Counts pixels that are more than about half opaque, so faint antialiased
                    // edges do not pass for drawn content.
                    if ((argb >> 24) > 128) ++opaque;
                }
            }
            // More than a quarter must be drawn: a 40 by 20 region has 800 pixels and needs at
            // least 201. The limit is low because a shape seldom fills its rectangle.
            EXPECT_GT(opaque, region->width * region->height / 4) << name << " is mostly empty";
        }
    }
    // An unused region makes the left side larger, and two attachments sharing a region make the
    // right side larger.
    EXPECT_EQ(baby.atlas.regions.size(), attachments) << "every region belongs to an attachment";
}

TEST_P(EachSkeleton, AnimationsKeyOnlyBonesAndSlotsItHas) {
    // The reader resolves names to indices; an animation naming a missing bone
    // or attachment would have failed to load or show nothing.
    const GeneratedBaby& baby = generatedBaby(GetParam().skeleton);
    for (const auto& animation : baby.data->animations) {
        for (const auto& timeline : animation.attachments) {
            for (const auto& name : timeline.names) {
                // A key may have no name, meaning that nothing is shown, and then there is no
                // attachment to look up. Named keys must exist in the very slot that the timeline
                // drives.
                if (name) {
                    EXPECT_NE(baby.data->findAttachment(timeline.slot, *name), nullptr)
                        << animation.name << " shows " << *name;
                }
            }
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "happy-birthday"
// becomes "happy_birthday". Names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Skeletons, EachSkeleton, testing::ValuesIn(needs()),
                         [](const testing::TestParamInfo<Needs>& info) {
                             std::string name = info.param.skeleton;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // isalnum is undefined for negative values, which a plain
                                     // char can hold, hence the cast.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

// The time a level allows for one animation. It is real time, so the animation's own length is
// seconds * timeScale: 2.2 s at speed 0.6 plays 1.32 s of animation.
struct Length {
    const char* skeleton;
    const char* animation;
    double seconds;    // how long the level lets it play
    double timeScale;  // the node's speed while it plays
};

// Runs once per pairing of skeleton and animation in the table below.
class AnimationLength : public testing::TestWithParam<Length> {};

// The levels schedule the next step when they expect an animation to be over;
// a longer one would be cut, a shorter one would freeze on its last pose.
TEST_P(AnimationLength, MatchesTheTimeTheLevelGivesIt) {
    const Length& l = GetParam();
    const auto* animation = generatedBaby(l.skeleton).data->findAnimation(l.animation);
    // Stops here when the name is missing, since the duration is read through this pointer.
    ASSERT_NE(animation, nullptr);
    // The tolerance of 0.02 s is a little more than one frame at 60 frames per second.
    EXPECT_NEAR(animation->duration, l.seconds * l.timeScale, 0.02)
        << l.skeleton << " " << l.animation;
}

// The same animation name can need different lengths: "clapping_ani" is 1.87 s in "care view",
// 1.49 s in "Bath view" and 1 * 0.8 = 0.8 s in "Room Decoration". A change of timing in a level
// needs the matching row changed too.
INSTANTIATE_TEST_SUITE_P(
    Levels, AnimationLength,
    testing::Values(Length{"care view", "Sad_idle 2", 1.2, 1},
                    Length{"care view", "eyeball_rotation_sad", 1.2, 1},
                    Length{"care view", "clapping_ani", 1.87, 1},
                    Length{"care view", "final_happy_eyeblink", 1.29, 1},
                    Length{"sand_castle", "eyeball_rotation_happy", 4.4, 0.6},
                    Length{"sand_castle", "final_happy", 2.2, 0.6},
                    Length{"Room Decoration", "Sad_idle 2", 4.5, 0.6},
                    Length{"Room Decoration", "final_happy", 1.38, 1},
                    Length{"Room Decoration", "clapping_ani", 1, 0.8},
                    Length{"Bath view", "eyeball_rotation_sad", 2.7, 1},
                    Length{"Bath view", "happy_idle_eyeblink", 1.5, 1},
                    Length{"Bath view", "clapping_ani", 1.49, 1},
                    Length{"sleep-view", "sleeping_step_1", 1.2, 1},
                    Length{"sleep-view", "movement_1", 1.2, 1},
                    Length{"happy-birthday", "no_eating_sad", 1.1, 1},
                    Length{"happy-birthday", "eyeball_rotation_oopps", 2.5, 1},
                    Length{"swimming view", "standing_water_happy", 0.65, 1},
                    Length{"swimming view", "swimming_ani", 0.7, 1},
                    Length{"swimming view", "standing_water_to_swimming", 1.7, 0.5},
                    Length{"baby Walking", "happy_idle_eyeblink", 1.2, 1}),
    [](const testing::TestParamInfo<Length>& info) {
        // Skeletons appear in several rows, so the name joins both parts to stay unique.
        return testName(std::string(info.param.skeleton) + "_" + info.param.animation);
    });

}  // namespace
}  // namespace skelgen::test
