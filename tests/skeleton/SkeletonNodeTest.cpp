/*
 * Drives a skeleton node inside a stepped scene and checks what comes out of it: trace events, log
 * lines, the pose, the bounding box and the quads it draws. Nodes are created from the fixture
 * files and added to the harness's scene, whose frames advance their animations. Broken or missing
 * files are covered too: such a node reports the fault once, accepts calls without playing
 * anything and draws a plain box. Tests that count creation events clear the trace before creating
 * the node.
 */
#include "SceneHarness.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eng::SkeletonNode;

class SkeletonNodeTest : public testing::Test {
protected:
    // Adding the node to the scene is what gets it updated; without that, stepping the harness
    // would not advance its animations.
    eng::Ptr<SkeletonNode> puppet() {
        auto node = SkeletonNode::create("puppet.json", "puppet.atlas");
        harness.scene->addChild(node);
        return node;
    }
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const auto& event : harness.trace.events("log")) lines.push_back(event["text"]);
        return lines;
    }
    // Counts exact matches, so that a message repeated by mistake is noticed as well as one that
    // is absent.
    int logCount(const std::string& text) const {
        auto lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    test_support::SceneHarness harness{"tests/skeleton/fixtures"};
};

TEST_F(SkeletonNodeTest, DescribesItselfAndItsAnimations) {
    auto node = puppet();
    EXPECT_TRUE(node->isLoaded());
    EXPECT_STREQ(node->typeName(), "Skeleton");
    EXPECT_EQ(node->imageName(), "puppet.json");
    // The node claims no size of its own although its pose covers an area; boundingBox() is the
    // way to get that area.
    EXPECT_EQ(node->getContentSize(), eng::Size());
    EXPECT_EQ(node->animationNames(),
              (std::vector<std::string>{"blink", "grow", "nod", "spin", "wave"}));
    EXPECT_TRUE(node->hasAnimation("nod"));
    EXPECT_FALSE(node->hasAnimation("NULL"));
    EXPECT_EQ(node->currentAnimationName(), "");
}

TEST_F(SkeletonNodeTest, TracesEveryDriveCall) {
    auto node = puppet();
    // Drops what creating the node may have traced, so the indexes below match the order of the
    // calls.
    harness.trace.clear();
    node->setAnimation(0, "wave", true);
    node->addAnimation(0, "nod", false, 0.5f);
    node->setTimeScale(0.7f);
    node->clearTrack(0);
    node->setToSetupPose();
    node->setBonesToSetupPose();
    node->setSlotsToSetupPose();
    auto events = harness.trace.events("anim");
    ASSERT_EQ(events.size(), 7u);
    auto id = node->id();
    // Compares one event in full to fix its exact set of fields; the later ones are checked only
    // where they differ. The time is 0 because no frame has been stepped.
    EXPECT_EQ(events[0], (eng::Json{{"t", 0.0},
                                    {"ev", "anim"},
                                    {"skeleton", "puppet.json"},
                                    {"node", id},
                                    {"op", "set"},
                                    {"track", 0},
                                    {"name", "wave"},
                                    {"loop", true}}));
    EXPECT_EQ(events[1]["op"], "add");
    EXPECT_EQ(events[1]["delay"], 0.5);
    EXPECT_EQ(events[1]["loop"], false);
    EXPECT_EQ(events[2]["op"], "time_scale");
    // 0.7f widened to a double is not 0.7, so this needs a tolerance. The delay 0.5 is exact in
    // both types.
    EXPECT_NEAR(events[2]["value"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(events[3]["op"], "clear");
    EXPECT_EQ(events[3]["track"], 0);
    EXPECT_EQ(events[4]["op"], "setup_pose");
    EXPECT_EQ(events[5]["op"], "bones_setup_pose");
    EXPECT_EQ(events[6]["op"], "slots_setup_pose");
}

TEST_F(SkeletonNodeTest, AnUnknownAnimationLogsOnceAndChangesNothing) {
    auto node = puppet();
    node->setAnimation(0, "wave", true);
    node->setAnimation(0, "NULL", false);
    node->addAnimation(0, "NULL", false);
    EXPECT_EQ(node->currentAnimationName(), "wave");
    // Two calls used the unknown name, yet it is reported once. The trace still holds three
    // events: the valid call and both refused ones.
    EXPECT_EQ(logCount("skeleton puppet.json: no animation \"NULL\""), 1);
    EXPECT_EQ(harness.trace.events("anim").size(), 3u);  // still traced as calls
}

TEST_F(SkeletonNodeTest, PlaysWithTheEngineClock) {
    auto node = puppet();
    harness.step(0.05f);  // updates scheduled on entering start with the next frame
    node->setAnimation(0, "spin", false);
    // Queued behind "spin" on the same track, so it starts only when that has finished.
    node->addAnimation(0, "wave", true);
    harness.run(0.5f, 0.05f);
    EXPECT_NEAR(node->findBone("body")->rotation, 45, 1e-2);
    // Halfway through its quarter turn the body is at 45 degrees. The arm sits 50 out from (0,
    // 100), so its height is 100 + 50 * 0.7071 = 135.36.
    EXPECT_NEAR(node->findBone("arm")->worldY, 100 + 50 * std::sqrt(0.5f), 1e-2);
    // Brings the total to 1.1 s, just past the end of the one-second "spin".
    harness.run(0.6f, 0.05f);
    EXPECT_EQ(node->currentAnimationName(), "wave");
    EXPECT_EQ(node->findBone("nothing"), nullptr);
}

TEST_F(SkeletonNodeTest, BoundingBoxCoversThePoseAndIgnoresTheAnchor) {
    auto node = puppet();
    node->setPosition(300, 200);
    node->setScale(0.5f);
    // An anchor this far from the origin would shift the box if it were taken into account.
    node->setAnchorPoint({0.5f, 1});
    // Pose box in skeleton space: x -68 .. 90 (head turned and doubled, arm
    // reaching out), y 0 .. 225.
    eng::Rect box = node->boundingBox();
    // The box is in the parent's space: the pose's edges are scaled by 0.5 and then moved by the
    // position. The left edge is 300 - 68 * 0.5 = 266 and the top is 200 + 225 * 0.5 = 312.5.
    EXPECT_NEAR(box.minX(), 300 - 34, 1e-3);
    EXPECT_NEAR(box.maxX(), 300 + 45, 1e-3);
    EXPECT_NEAR(box.minY(), 200, 1e-3);
    EXPECT_NEAR(box.maxY(), 200 + 112.5, 1e-3);
    // The body turned a quarter: the arm points up (y to 190), the head lies
    // to the left (x from -125), the body spans x -100 .. 100.
    node->setAnimation(0, "spin", false);
    // The first of the 15 steps only starts the updates. The remaining 1.4 s take "spin" past its
    // end, where it holds the full turn because it is not looped.
    harness.run(1.5f, 0.1f);
    box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 300 - 62.5f, 1e-3);
    EXPECT_NEAR(box.maxX(), 300 + 50, 1e-3);
    EXPECT_NEAR(box.minY(), 200 + 16, 1e-3);
    EXPECT_NEAR(box.maxY(), 200 + 95, 1e-3);
}

TEST_F(SkeletonNodeTest, DrawsRegionsInDrawOrderWithSlotLook) {
    auto node = puppet();
    test_support::RecordingRenderer renderer;
    // With an identity transform the recorded corners are in skeleton space and can be compared
    // with bone positions directly.
    node->draw(renderer, eng::AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 4u);
    for (const auto& quad : renderer.quads) EXPECT_EQ(quad.texture, "puppet.png");
    const auto& arm = renderer.quads[1];
    EXPECT_EQ(arm.source, eng::Rect(104, 2, 20, 40));  // stored turned: 20 wide in the page
    EXPECT_EQ(arm.tint, (eng::Color4B{255, 128, 64, 255}));
    // The stored bottom-left pixel shows the image's top-left corner (50, 110).
    EXPECT_NEAR(arm.corners[0].x, 50, 1e-3);
    // The first two corners are the ends of the region's 20-wide side in the page. They lie at x
    // 50, from y 110 down to 90, so that side becomes the image's left edge and the turn in the
    // page is undone.
    EXPECT_NEAR(arm.corners[0].y, 110, 1e-3);
    EXPECT_NEAR(arm.corners[1].x, 50, 1e-3);
    EXPECT_NEAR(arm.corners[1].y, 90, 1e-3);
    EXPECT_EQ(renderer.quads[2].blend, eng::BlendMode::Additive);
    EXPECT_EQ(renderer.quads[3].source, eng::Rect(130, 80, 30, 10));

    node->setAnimation(0, "blink", false);
    // Six steps, of which the first only starts the updates, leave 0.5 s: the moment when "blink"
    // changes the draw order and shows the eyes again.
    harness.run(0.6f, 0.1f);
    // The recorder only ever appends, so the quads of the first draw have to go before counting
    // again.
    renderer.quads.clear();
    node->draw(renderer, eng::AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 4u);
    EXPECT_EQ(renderer.quads[0].source, eng::Rect(130, 80, 30, 10));  // eyes moved to the back
}

TEST_F(SkeletonNodeTest, AnAtlasMissingARegionIsABadAssetAndTheRestDraws) {
    // The report is made while the node is being created, so the trace must be cleared before that
    // and not after.
    harness.trace.clear();
    auto node = SkeletonNode::create("puppet.json", "headless-puppet.atlas");
    harness.scene->addChild(node);
    auto assets = harness.trace.events("asset");
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0]["op"], "bad");
    EXPECT_EQ(assets[0]["file"], "headless-puppet.atlas");
    EXPECT_EQ(assets[0]["why"], "no region for head of puppet.json");
    // One missing region does not make the skeleton unusable: the node counts as loaded and draws
    // three of its four attachments.
    EXPECT_TRUE(node->isLoaded());
    test_support::RecordingRenderer renderer;
    node->draw(renderer, eng::AffineTransform::identity());
    EXPECT_EQ(renderer.quads.size(), 3u) << "every attachment but the head";
}

// op and file say which kind of fault is expected and which of the two input files is blamed for
// it.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* atlas;
    const char* op;
    const char* file;
    const char* why;  // part of the reason
};

class BrokenSkeleton : public SkeletonNodeTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSkeleton, IsReportedOnceAndGivesAnEmptyNodeDrawnAsABox) {
    const BrokenCase& c = GetParam();
    harness.trace.clear();
    auto node = SkeletonNode::create(c.json, c.atlas);
    harness.scene->addChild(node);
    auto assets = harness.trace.events("asset");
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0]["op"], c.op);
    EXPECT_EQ(assets[0]["file"], c.file);
    EXPECT_NE(assets[0]["why"].get<std::string>().find(c.why), std::string::npos)
        << assets[0]["why"];
    EXPECT_FALSE(node->isLoaded());
    EXPECT_TRUE(node->animationNames().empty());
    // Calls that would work on a loaded puppet. On the empty node they have to pass without a
    // crash and leave no current animation.
    node->setAnimation(0, "wave", true);
    node->setToSetupPose();
    harness.run(0.1f);
    EXPECT_EQ(node->currentAnimationName(), "");
    EXPECT_EQ(node->boundingBox().size, eng::Size());
    test_support::RecordingRenderer renderer;
    node->draw(renderer, eng::AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 1u);
    // The recorder stores a solid quad with an empty texture name, which is how the box is told
    // from a drawn region.
    EXPECT_EQ(renderer.quads[0].texture, "");  // a solid box
}

// The blamed file is sometimes the skeleton and sometimes the atlas. In the last case the same
// file is given for both: it reads well as a skeleton, so the fault must be reported for its use
// as an atlas.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSkeleton,
    testing::Values(BrokenCase{"MissingSkeleton", "nope.json", "puppet.atlas", "missing",
                               "nope.json", "not found"},
                    BrokenCase{"MissingAtlas", "puppet.json", "nope.atlas", "missing", "nope.atlas",
                               "not found"},
                    BrokenCase{"TruncatedSkeleton", "truncated.json", "puppet.atlas", "bad",
                               "truncated.json", "not valid JSON"},
                    BrokenCase{"AtlasPageOutsideTheRoot", "puppet.json", "escape.atlas", "bad",
                               "escape.atlas", "../../outside.png is outside the asset root"},
                    BrokenCase{"NotAnAtlas", "puppet.json", "puppet.json", "bad", "puppet.json",
                               "has no size"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace
