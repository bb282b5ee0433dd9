// The scene as the build leaves it, on a window whose horizontal, vertical and
// mean factors all differ, so a factor taken for another shows.
#include "Classes/Care_View.h"
#include "engine/director/DesignCanvas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/care/CareRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace care_test {
namespace {

// Against the 768 x 1024 design window this is 0.9375 times the width but 1.25 times the height,
// so swapped axes differ by far more than the 1% that the scale checks allow.
RunOptions tallWindow() {
    RunOptions options;
    options.window = {720, 1280};
    return options;
}

// What one sprite should look like after the build. The image name alone does not identify it: the
// cat appears twice and the indication hand three times, so z, place, scale and visibility take
// part in the match.
struct Row {
    const char* image;
    int z;
    std::optional<eng::Vec2> at;  // nullopt: parked
    // Scale (x·fx, y·fy), or uniformly x·fm when `mean`.
    eng::Vec2 factor{1, 1};
    // With this set only the x part of the factor is used, for both axes.
    bool mean = false;
    bool visible = true;
};

// The level's own sprites in the order the build adds them.
const Row kRows[] = {
    {"Care_view_backgrounds_ipad.png", 0, eng::Vec2{384, 512}},
    {"PopUp_Bg.png", 5, std::nullopt, {2, 2}},
    {"Care_view_panal.png", 0, eng::Vec2{83.64f, 520.04f}},
    {"careview_bed.png", 0, eng::Vec2{469.86f, 515.03f}},
    {"careview_diper.png", 0, at::kDiaperButton},
    {"careview_creamOnPanel.png", 0, at::kCreamJar},
    {"careview_powderOnPanel.png", 0, at::kPowderBottle},
    {"careview_toys_box.png", 0, at::kToyBox},
    {"careview_tissueBox.png", 2, at::kTissueBox},
    {"careview_tissueBig.png", 1, at::kTissueBox, {1, 1}, true, false},
    {"careview_milk-bottel.png", 1, at::kMilkBottle},
    {"careview_creamPicked1.png", 0, std::nullopt},
    {"careview_puppy.png", 0, std::nullopt},
    {"careview_cat.png", 0, std::nullopt},
    {"careview_rabbit.png", 0, std::nullopt},
    {"careview_turtle.png", 0, std::nullopt},
    {"careview_button.png", 0, std::nullopt, {1, 1}, true},
    {"careview_cat.png", 3, eng::Vec2{550.79f, 437.22f}, {1, 1}, false, false},
    {"careview_milkBottle_1.png", 10, eng::Vec2{458.94f, 521.94f}, {1, 1}, false, false},
    {"careview_babyPowder1.png", 0, std::nullopt, {1, 1}, true},
    {"careview_baseDiaper.png", 6, std::nullopt},
    {"careview_unfoldedPart1.png", 6, std::nullopt},
    {"careview_unfoldedPart2.png", 6, std::nullopt},
    {"careview_unfoldedPart3.png", 6, std::nullopt},
    {"careview_unfoldedPart4.png", 6, std::nullopt},
    {"careview_foldedPart1.png", 6, std::nullopt},
    {"careview_foldedPart2.png", 6, std::nullopt},
    {"careview_foldedPart3.png", 6, std::nullopt},
    {"careview_foldedPart4.png", 6, std::nullopt},
    {"careview_Diaper.png", 6, std::nullopt},
    {"careview_flower.png", 2, eng::Vec2{446, 350}, {0.3f, 0.3f}, false, false},
    {"careview_drt.png", 3, eng::Vec2{442, 360}, {0.8f, 1}},
    {"Phase3_Indication.png", 1000, std::nullopt, {1, 1}, true},
    {"Phase3_Indication.png", 1000, std::nullopt, {1, 1}, true},
    {"Phase3_Indication.png", 1000, std::nullopt, {1, 1}, true},
};

// Turns a row's factor into the node scale for the current window. The flower's 0.3, for example,
// becomes 0.3·fx by 0.3·fy, while a mean row gets the same value on both axes.
eng::Vec2 expectedScale(eng::Vec2 factor, bool mean) {
    if (mean) return {factor.x * eng::fm(), factor.x * eng::fm()};
    return {factor.x * eng::fx(), factor.y * eng::fy()};
}

// The pulsing objects are at most a few frames into their first shrink.
bool closeTo(float actual, float expected) {
    // The tolerance is relative, so it shrinks with the scale: an expected 0.3 allows 0.003 either
    // way, an expected 1.25 allows 0.0125.
    return std::abs(actual - expected) <= 0.01f * std::abs(expected);
}

// Z and visibility must be equal, scale may be off by 1%, and the place by less than 0.01 design
// points on each axis.
bool matches(const CareRun& run, const eng::Node* node, const Row& row) {
    if (node->getLocalZOrder() != row.z || node->isVisible() != row.visible) return false;
    eng::Vec2 scale = expectedScale(row.factor, row.mean);
    if (!closeTo(node->getScaleX(), scale.x) || !closeTo(node->getScaleY(), scale.y)) {
        return false;
    }
    // A parked row has no exact place to compare; it is enough that the node lies beyond the
    // parking limit.
    if (!row.at) return run.isParked(node);
    eng::Vec2 p = run.designPosition(node);
    return std::abs(p.x - row.at->x) < 0.01f && std::abs(p.y - row.at->y) < 0.01f;
}

// Looks up a distinct child for every row, then compares its index with that of the previous row
// of the same z. Children that no row describes, such as the baby's skeleton, are ignored.
TEST(Build, EverySpriteHasItsImageZPlaceScaleAndVisibilityInBuildOrder) {
    CareRun run(tallWindow());
    const Care_View& level = run.level();
    const auto& children = level.getChildren();
    // A child satisfies one row only. Without this, the three identical hand rows would all find
    // the same node, and one hand would pass for three.
    std::vector<const eng::Node*> used;
    // Equal z draws later over earlier, so each row comes after the last one of its z.
    std::vector<std::pair<int, std::ptrdiff_t>> lastOfZ;
    for (const Row& row : kRows) {
        auto it = std::find_if(children.begin(), children.end(), [&](const auto& child) {
            return child->imageName() == row.image &&
                   std::find(used.begin(), used.end(), child.get()) == used.end() &&
                   matches(run, child.get(), row);
        });
        // Has to end the test on failure, because the iterator is dereferenced right after.
        ASSERT_NE(it, children.end()) << row.image << " at z " << row.z << " as its row says";
        used.push_back(it->get());
        std::ptrdiff_t index = it - children.begin();
        auto same = std::find_if(lastOfZ.begin(), lastOfZ.end(),
                                 [&](const auto& entry) { return entry.first == row.z; });
        // The first row of a z has nothing to be compared with and only sets the mark. The tissue
        // box does so for z 2, and the flower must later have a higher index than it.
        if (same == lastOfZ.end()) {
            lastOfZ.push_back({row.z, index});
            continue;
        }
        EXPECT_GT(index, same->second) << row.image << " is added out of order";
        same->second = index;
    }
    // Rotation is not part of a row, so the one tilted sprite is checked apart.
    EXPECT_FLOAT_EQ(run.node("careview_babyPowder1.png")->getRotation(), 45);
}

TEST(Build, TheBabyLiesOnTheBedPlayingTheNormalIdleOnce) {
    CareRun run(tallWindow());
    const eng::SkeletonNode* baby = nullptr;
    // The skeleton has no image row to be found by, so it is picked by type among the level's
    // direct children; with several, the last would be kept.
    for (const auto& child : run.level().getChildren()) {
        if (auto* skeleton = dynamic_cast<const eng::SkeletonNode*>(child.get())) baby = skeleton;
    }
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->getLocalZOrder(), 2);
    eng::Vec2 at = run.designPosition(baby);
    EXPECT_NEAR(at.x, 448.89, 0.01);
    EXPECT_NEAR(at.y, 195.59, 0.01);
    EXPECT_FLOAT_EQ(baby->getScaleX(), 0.6f * eng::fx());
    EXPECT_FLOAT_EQ(baby->getScaleY(), 0.6f * eng::fy());
    EXPECT_FLOAT_EQ(baby->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(baby->getAnchorPoint().y, 1);
    // Collecting every "set" event, not just the first, lets the size check below catch a second
    // animation that replaces the idle during the build.
    std::vector<eng::Json> sets;
    for (const eng::Json& e : run.events("anim")) {
        if (e["op"] == "set") sets.push_back(e);
    }
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets.front()["name"], "Normal_idel");
    EXPECT_FALSE(sets.front()["loop"].get<bool>());
}

// One pulsing image and how far it shrinks. The low factor multiplies the full scale, so 0.9 on
// the tissue box means 0.9·fx by 0.9·fy.
struct PulseCase {
    const char* name;
    const char* image;
    float low;  // the factor of the shrunk scale
    bool mean;
};

class Pulse : public ::testing::TestWithParam<PulseCase> {};

// Samples the scale at the two turning points, 0.5 s and 1 s. The scale changes little around
// them, so the few frames the build has already used stay within the 1% tolerance.
TEST_P(Pulse, ShrinksInHalfASecondAndGrowsBackInTheNext) {
    CareRun run(tallWindow());
    const PulseCase& c = GetParam();
    // The hand image is shown by three nodes; the first one found stands for them.
    const eng::Node* node = run.nodesShowing(c.image).front();
    eng::Vec2 full = expectedScale({1, 1}, c.mean);
    run.wait(0.5);
    EXPECT_TRUE(closeTo(node->getScaleX(), c.low * full.x)) << node->getScaleX();
    EXPECT_TRUE(closeTo(node->getScaleY(), c.low * full.y)) << node->getScaleY();
    run.wait(0.5);
    EXPECT_TRUE(closeTo(node->getScaleX(), full.x)) << node->getScaleX();
    EXPECT_TRUE(closeTo(node->getScaleY(), full.y)) << node->getScaleY();
}

INSTANTIATE_TEST_SUITE_P(
    Objects, Pulse,
    ::testing::Values(PulseCase{"TissueBox", "careview_tissueBox.png", 0.9f, false},
                      PulseCase{"MilkBottle", "careview_milk-bottel.png", 0.95f, false},
                      PulseCase{"Hands", "Phase3_Indication.png", 0.8f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace care_test
