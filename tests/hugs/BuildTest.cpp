// What the build step lays out and starts: the nodes in drawing order with
// their places and z, the heart bar, the arrow's loop and the level's globals.
#include "Classes/GameGlobals.h"
#include "Classes/SettingPannel.h"
#include "engine/director/DesignCanvas.h"
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hugs_test {
namespace {

struct Placed {
    const char* image;
    eng::Vec2 at;  // design point
    int z;
};

TEST(Build, LaysTheNodesOutInOrder) {
    HugsRun run(kLevel);
    // Rows with equal z must stand in the order the level adds them, since the stable sort below
    // keeps that order: at z 1000 the bar's back comes before the arrow.
    const Placed table[] = {
        {"Background_Standing_ipad.png", {384, 512}, 0},
        {"carpets.png", {379, 146}, 0},
        {"hugs_view_progress_bar_back.png", {161, 933}, 1000},
        {"hugs_view_Heart-(2).png", {200, 930}, 10000},
        {"hugs_view_jiantou4.png", {529, 405}, 1000},
        {"Hugs view.json", {384, -20}, 10},
        {"dumy.png", {408, 400}, 2000},
        {"left_dumy.png", {217, 418}, 20001},
        {"right_dumy.png", {593, 428}, 20001},
        {"huge view-drag to stnad animation0.png", {384, 512}, 200},
    };
    // Children draw by z, then by the order they were added.
    std::vector<const Placed*> expected;
    for (const Placed& p : table) expected.push_back(&p);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Placed* a, const Placed* b) { return a->z < b->z; });
    std::vector<std::string> shown;
    for (const auto& child : run.layer().getChildren()) {
        // Children without an image name are left out, which is why the table has no row for
        // `spHug`; it is checked separately below.
        if (!child->imageName().empty()) shown.push_back(child->imageName());
    }
    std::vector<std::string> wanted;
    for (const Placed* p : expected) wanted.push_back(p->image);
    EXPECT_EQ(shown, wanted);

    // `run.node` also fails the test if an image is shown by more or fewer than one node. The
    // tolerance absorbs rounding in the conversion to design points.
    for (const Placed& p : table) {
        eng::Node* node = run.node(p.image);
        EXPECT_EQ(node->getLocalZOrder(), p.z) << p.image;
        EXPECT_NEAR(HugsRun::designPosition(node).x, p.at.x, 0.01) << p.image;
        EXPECT_NEAR(HugsRun::designPosition(node).y, p.at.y, 0.01) << p.image;
    }
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(spHug, nullptr);
    EXPECT_EQ(spHug->getParent(), &run.layer());
    EXPECT_EQ(spHug->getLocalZOrder(), 250);

    Hugs_view& level = run.level();
    // These zones can be fetched by image although they are hidden, because the search ignores
    // visibility.
    for (eng::Node* zone :
         {run.node("dumy.png"), run.node("left_dumy.png"), run.node("right_dumy.png")}) {
        EXPECT_FALSE(zone->isVisible());
        EXPECT_EQ(zone->getScaleX(), 0);
    }
    EXPECT_FALSE(level.standUpPicture()->isVisible());
    EXPECT_FLOAT_EQ(level.standUpPicture()->getScale(), 1.4f);
    EXPECT_FLOAT_EQ(level.baby()->getScale(), 0.7f);
}

// A midpoint at x 0 with a change rate of {1, 0} makes the bar grow along x alone, from its left
// edge. The bar is a child of its back, so its zero position is the back's own corner.
TEST(Build, HeartBarFillsFromTheLeftOfItsBack) {
    HugsRun run(kLevel);
    eng::ProgressBar* bar = run.level().heartBar();
    EXPECT_EQ(bar->getParent(), run.node("hugs_view_progress_bar_back.png"));
    EXPECT_EQ(bar->getLocalZOrder(), 10);
    EXPECT_EQ(bar->getMidpoint(), (eng::Vec2{0, 0}));
    EXPECT_EQ(bar->getBarChangeRate(), (eng::Vec2{1, 0}));
    EXPECT_EQ(bar->getAnchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_EQ(bar->getPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(run.node("hugs_view_progress_bar_back.png")->getAnchorPoint(), (eng::Vec2{0, 0.5f}));
}

// The trace starts recording before the level opens, so calls made during the build can be looked
// up afterwards. Other events may stand around the ones sought.
TEST(Build, SetsTheReturnPageHidesThePromotionAndTakesTouches) {
    HugsRun run(kLevel);
    EXPECT_TRUE(manage_lavel);
    EXPECT_FALSE(go_to_page1);
    EXPECT_TRUE(run.touchesOn());
    EXPECT_TRUE(run.level().isKeypadEnabled());
    auto host = run.events("host");
    EXPECT_TRUE(std::any_of(host.begin(), host.end(),
                            [](const eng::Json& e) { return e["method"] == "hideMore"; }));
    std::vector<eng::Json> anims = run.events("anim");
    EXPECT_TRUE(std::any_of(anims.begin(), anims.end(), [](const eng::Json& e) {
        return e["op"] == "add" && e["name"] == "Normal_idel_EB" && e["loop"] == false;
    }));
}

// One round takes 1 + 0.5 + 0.2 = 1.7 s. The first check, at 1.25 s, falls halfway through the
// fade-out. The second, at 1.62 s, is 0.12 s into the fade-in at the foot. The third, at 2.22 s,
// is about 0.52 s into the next rise, so the arrow is opaque and between the two ends.
TEST(Build, ArrowShowsTheStrokeOverAndOver) {
    HugsRun run(kLevel);
    eng::Node* arrow = run.level().arrow();
    auto at = [&] { return HugsRun::designPosition(arrow); };
    // Up to (549, 600) in 1 s, fade out there in 0.5 s, back to the foot, fade in in 0.2 s.
    run.wait(1.25);
    EXPECT_NEAR(at().x, 549, 0.01);
    EXPECT_NEAR(at().y, 600, 0.01);
    EXPECT_GT(arrow->getOpacity(), 0);
    EXPECT_LT(arrow->getOpacity(), 255) << "fading out";
    run.wait(0.37);
    EXPECT_NEAR(at().x, 529, 0.01);
    EXPECT_NEAR(at().y, 205, 0.01);
    EXPECT_LT(arrow->getOpacity(), 255) << "fading in";
    run.wait(0.6);
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_GT(at().y, 205) << "on its way up again";
    EXPECT_LT(at().y, 600);
}

}  // namespace
}  // namespace hugs_test
