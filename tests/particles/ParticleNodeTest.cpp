/*
 * Runs a ParticleNode inside a live scene and checks what it traces, when it emits and which quads
 * it hands to a renderer. The fixture's parent sits at (10, 10), so a node's local and world
 * positions differ; placed() starts a node under it and frames() moves time on in kFrame steps.
 * The drawing tests that expect quads first run three frames, so that one particle is alive, then
 * record a single draw made with the node's own world transform.
 */
#include "BurstFixture.h"
#include "engine/particles/ParticleNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::ParticleNode;
using test_support::kFrame;

class ParticleNodeTest : public testing::Test {
protected:
    // The position is set before addChild because joining the running scene starts the system,
    // which traces its world position at that moment. The default (100, 50) under the parent gives
    // world (110, 60).
    eng::Ptr<ParticleNode> placed(const char* plist, eng::Vec2 at = {100, 50}) {
        auto node = ParticleNode::create(plist);
        node->setPosition(at);
        parent->addChild(node);
        return node;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) harness.step(kFrame);
    }

    // Must stay above parent: members are built in order of declaration, and the parent's
    // initializer adds its node to harness.scene.
    test_support::SceneHarness harness{"tests/particles/fixtures"};
    eng::Ptr<eng::Node> parent = [this] {
        auto node = eng::Node::create();
        node->setPosition(10, 10);
        harness.scene->addChild(node);
        return node;
    }();
};

TEST_F(ParticleNodeTest, TracesItsWorldPositionWhenItStartsInTheRunningScene) {
    auto node = ParticleNode::create("burst.plist");
    EXPECT_TRUE(harness.trace.events("particle").empty());  // not when created
    node->setPosition(100, 50);
    parent->addChild(node);
    auto events = harness.trace.events("particle");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["file"], "burst.plist");
    EXPECT_EQ(events[0]["x"], 110.0);
    EXPECT_EQ(events[0]["y"], 60.0);
    // A reset counts as a new start, so it is traced as well.
    node->resetSystem();
    EXPECT_EQ(harness.trace.events("particle").size(), 2u);
    EXPECT_STREQ(node->typeName(), "Particles");
    EXPECT_EQ(node->imageName(), "burst.plist");
}

TEST_F(ParticleNodeTest, RunsWithTheFramesAndStops) {
    auto node = placed("burst.plist");
    EXPECT_TRUE(node->isActive());
    // Eight frames of 1/16 s are left, which make up the 0.5 s duration: at 8 particles a second
    // four are born, and with a life of 1 s none has died yet.
    frames(9);  // the first frame registers the update
    EXPECT_EQ(node->emitter()->particles().size(), 4u);
    EXPECT_FALSE(node->isActive());
    node->resetSystem();
    EXPECT_TRUE(node->isActive());
    EXPECT_TRUE(node->emitter()->particles().empty());
    node->stopSystem();
    // Unstopped, these 0.25 s would bring about two births.
    frames(4);
    EXPECT_TRUE(node->emitter()->particles().empty());
}

TEST_F(ParticleNodeTest, DrawsTexturedQuadsWithTheParticlesLook) {
    auto node = placed("burst.plist");
    ASSERT_NE(node->getTexture(), nullptr);
    EXPECT_EQ(node->getTexture()->name(), "spark.png");
    // One frame registers the update and two emit: 2/16 s at 8 a second makes one birth.
    frames(3);
    test_support::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    ASSERT_EQ(renderer.quads.size(), 1u);
    const auto& quad = renderer.quads[0];
    EXPECT_EQ(quad.texture, "spark.png");
    EXPECT_EQ(quad.blend, eng::BlendMode::Additive);
    EXPECT_EQ(quad.source, eng::Rect(0, 0, 64, 64));
    // Born one frame ago at the node (world 110, 60) and flown up a frame's
    // 6.25 points; 21.25 points wide, turned 11.25 degrees.
    float cx = (quad.corners[0].x + quad.corners[2].x) / 2;
    float cy = (quad.corners[0].y + quad.corners[2].y) / 2;
    EXPECT_NEAR(cx, 110, 1e-3);
    EXPECT_NEAR(cy, 60 + 100 * kFrame, 1e-3);
    // Neighbouring corners give the side length: 20 growing to 40 over a 1 s life is 21.25 after
    // 1/16 s.
    EXPECT_NEAR(quad.corners[0].distance(quad.corners[1]), 20 + 20 * kFrame, 1e-3);
    eng::Vec2 edge = quad.corners[1] - quad.corners[0];
    // A turn of 180 degrees over the life is 11.25 after 1/16 of it; y points up, so clockwise
    // comes out negative.
    EXPECT_NEAR(std::atan2(edge.y, edge.x) * 180 / 3.14159265f, -11.25f, 1e-3);  // clockwise
    EXPECT_EQ(quad.tint.r, 255);
    EXPECT_EQ(quad.tint.g, 128);
    // Alpha fades from 1 to 0 over the life: 0.9375 * 255 + 0.5 = 239.56, cut to 239.
    EXPECT_EQ(quad.tint.a, static_cast<std::uint8_t>((1 - kFrame) * 255 + 0.5f));
}

struct MoveCase {
    const char* name;
    const char* plist;
    bool moveParent;  // else the emitter itself moves
    float expectedX;  // world x of a particle born at 110
};

class ParticlePositionType : public ParticleNodeTest,
                             public testing::WithParamInterface<MoveCase> {};

TEST_P(ParticlePositionType, DecidesWhatLiveParticlesMoveWith) {
    auto node = placed(GetParam().plist);
    frames(3);
    eng::Node* moved = GetParam().moveParent ? parent.get() : node.get();
    // No frame follows the shift, so the outcome depends only on how draw places a particle that
    // is already alive.
    moved->setPositionX(moved->getPositionX() + 200);
    test_support::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    ASSERT_EQ(renderer.quads.size(), 1u);
    float x = (renderer.quads[0].corners[0].x + renderer.quads[0].corners[2].x) / 2;
    EXPECT_NEAR(x, GetParam().expectedX, 1e-3);
}

// A free particle keeps its world place, a relative one its place in the parent's space, and a
// grouped one rides on the node. Following the shift gives 110 + 200 = 310.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticlePositionType,
    testing::Values(MoveCase{"FreeStaysWhenTheEmitterMoves", "burst.plist", false, 110},
                    MoveCase{"FreeStaysWhenItsParentMoves", "burst.plist", true, 110},
                    MoveCase{"RelativeStaysWhenTheEmitterMoves", "burst_relative.plist", false,
                             110},
                    MoveCase{"RelativeMovesWithItsParent", "burst_relative.plist", true, 310},
                    MoveCase{"GroupedMovesWithTheEmitter", "burst_grouped.plist", false, 310},
                    MoveCase{"GroupedMovesWithItsParent", "burst_grouped.plist", true, 310}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// A lost texture is traced once but does not stop the system: particles are still born and drawn,
// only without a texture.
TEST_F(ParticleNodeTest, AMissingTextureDrawsSoftDots) {
    auto node = placed("notexture.plist");
    auto assets = harness.trace.events("asset");
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0]["op"], "missing");
    EXPECT_EQ(assets[0]["file"], "gone.png");
    frames(3);
    test_support::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    ASSERT_EQ(renderer.quads.size(), 2u);  // two overlapping squares per particle
    EXPECT_EQ(renderer.quads[0].texture, "");
    EXPECT_EQ(renderer.quads[0].tint.a, renderer.quads[1].tint.a);
}

TEST_F(ParticleNodeTest, UsesTheEmbeddedImageWhenTheTextureFileIsAbsent) {
    auto node = placed("embedded.plist");
    // The embedded image stands in for the file, so nothing is reported as missing.
    EXPECT_TRUE(harness.trace.events("asset").empty());
    ASSERT_NE(node->getTexture(), nullptr);
    EXPECT_EQ(node->getTexture()->name(), "inline.png");
    auto replacement = eng::textureCache().addImage("star.png");
    node->setTexture(replacement);
    EXPECT_EQ(node->getTexture(), replacement);
}

struct BrokenPlist {
    const char* name;
    const char* file;
    const char* op;
};

class BrokenParticles : public ParticleNodeTest, public testing::WithParamInterface<BrokenPlist> {};

TEST_P(BrokenParticles, IsReportedAndStaysInert) {
    auto node = placed(GetParam().file);
    auto assets = harness.trace.events("asset");
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0]["op"], GetParam().op);
    EXPECT_EQ(assets[0]["file"], GetParam().file);
    EXPECT_FALSE(node->isActive());
    // The node itself exists but has no emitter, so the reset, stop, frames and draw below must
    // all cope with a null one.
    EXPECT_EQ(node->emitter(), nullptr);
    EXPECT_TRUE(harness.trace.events("particle").empty());
    node->resetSystem();
    node->stopSystem();
    frames(5);
    test_support::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    EXPECT_TRUE(renderer.quads.empty());
}

// A path that leaves the asset root is reported as bad, like an unreadable file, and not as
// missing.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenParticles,
                         testing::Values(BrokenPlist{"Missing", "nothing.plist", "missing"},
                                         BrokenPlist{"Truncated", "truncated.plist", "bad"},
                                         BrokenPlist{"OutsideTheRoot", "../escape.plist", "bad"}),
                         [](const testing::TestParamInfo<BrokenPlist>& info) {
                             return info.param.name;
                         });

}  // namespace
