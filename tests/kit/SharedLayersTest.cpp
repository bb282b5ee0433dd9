// The particle layer (burst and indication marker) and the hint layer.
#include "Classes/HintAnimation.h"
#include "Classes/ParticleCommon.h"
#include "engine/director/DesignCanvas.h"
#include "tests/harness/LevelRun.h"
#include "tests/kit/KitFixture.h"

#include <gtest/gtest.h>

namespace {

// A level layer with a particle layer over it (z 2000, as the levels add it).
class ParticleFixture : public TouchRecorder {
public:
    ParticleFixture() {
        auto particles = ParticleCommon::create();
        // Keeps a plain pointer for the tests; the child list holds the layer, so the pointer is
        // good while the layer stays attached.
        particles_ = particles.get();
        addChild(particles, 2000);
    }
    ParticleCommon* particles_ = nullptr;
};

eng::Ptr<eng::Scene> particleScene() {
    return eng::Scene::createWith(std::make_shared<ParticleFixture>());
}

TEST(ParticleCommon, BuildsTheMarkerTransparentAndParked) {
    // A window unlike the 768 by 1024 design makes a scale or position left unconverted show up as
    // a mismatch.
    harness::LevelRun<ParticleFixture> run(particleScene, fixedSizes({720, 1280}));
    eng::Sprite* marker = run.level().particles_->indicationMarker();
    EXPECT_EQ(marker->imageName(), "playarea_Indication.png");
    EXPECT_EQ(marker->getOpacity(), 0);
    EXPECT_FLOAT_EQ(marker->getScale(), eng::fm());
    EXPECT_EQ(marker->getLocalZOrder(), 1000);
    EXPECT_EQ(marker->getPosition(), eng::designPoint(50000, 1000));
}

TEST(ParticleCommon, IndicationTwiceMovesTheMarkerAndAddsASecondPulse) {
    harness::LevelRun<ParticleFixture> run(particleScene, fixedSizes());
    ParticleCommon* layer = run.level().particles_;
    eng::Sprite* marker = layer->indicationMarker();
    layer->Indication(200, 300);
    // Sets the two pulses 0.1 s apart, so they run out of step.
    run.wait(0.1);
    layer->Indication(500, 600);
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_EQ(marker->getPosition(), eng::designPoint(500, 600));
    // The second call moves the one marker but doesn't replace its action: both pulses now run on
    // the same sprite.
    EXPECT_EQ(marker->getNumberOfRunningActions(), 2u);
    // After the half-second wait the ring pulses down to 0.8 and back.
    run.wait(0.6);
    float lowest = marker->getScale();
    // Keeps the lowest scale over 30 frames, half a second, as the exact frame of the low point
    // isn't known.
    for (int i = 0; i < 30; ++i) {
        run.wait(1.0 / 60);
        lowest = std::min(lowest, marker->getScale());
    }
    EXPECT_LT(lowest, eng::fm() * 0.85f);
    // The lower bound shows that the two pulses don't multiply: together they would reach 0.64 of
    // the scale, not 0.8.
    EXPECT_GE(lowest, eng::fm() * 0.8f - 0.001f);
}

TEST(ParticleCommon, TheHiddenMarkerIsOutOfReachButKeepsPulsing) {
    harness::LevelRun<ParticleFixture> run(particleScene, fixedSizes());
    ParticleCommon* layer = run.level().particles_;
    eng::Sprite* marker = layer->indicationMarker();
    layer->Indication(384, 512);
    run.wait(1);
    layer->IndicationHide();
    EXPECT_EQ(marker->getOpacity(), 0);
    // Measured in world coordinates, so the marker is truly moved away and not just transparent.
    eng::Rect box = harness::LevelRunBase::worldBox(marker);
    EXPECT_GT(box.origin.x, 10000);
    EXPECT_FALSE(box.intersectsRect({0, 0, 768, 1024}));
    // Hiding leaves the pulse running on the parked marker; it doesn't stop the action.
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
}

TEST(ParticleCommon, TheBurstLandsOnTheDesignPointScaledToTheWindow) {
    // Both values of the flag must give the same burst. Each pass opens a new run, so its trace
    // holds one particle event.
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        harness::LevelRun<ParticleFixture> run(particleScene, fixedSizes({720, 1280}));
        run.level().particles_->particleShow(flag, {384, 512});
        run.wait(0.1);
        auto bursts = run.events("particle");
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]["file"], "Room_Decoration_Particle.plist");
        // 384 * 720 / 768 = 360 and 512 * 1280 / 1024 = 640, the middle of the window.
        EXPECT_FLOAT_EQ(bursts[0]["x"].get<float>(), 360);
        EXPECT_FLOAT_EQ(bursts[0]["y"].get<float>(), 640);
        auto nodes = run.nodesShowing("Room_Decoration_Particle.plist");
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0]->getLocalZOrder(), 10000);
        // The burst stretches by separate x and y factors, unlike the marker, which takes the
        // single factor fm().
        EXPECT_FLOAT_EQ(nodes[0]->getScaleX(), eng::fx());
        EXPECT_FLOAT_EQ(nodes[0]->getScaleY(), eng::fy());
    }
}

// A level layer under a hint layer added after it, as the swimming level does.
class HintFixture : public TouchRecorder {
public:
    static eng::Ptr<eng::Scene> scene() {
        auto scene = eng::Scene::createWith(std::make_shared<HintFixture>());
        // Added to the scene and not to the level, so the two layers are siblings and the hint
        // layer is offered touches above the level.
        scene->addChild(HintAnimation::create());
        return scene;
    }
};

TEST(HintAnimation, RecordsTouchesAndClaimsNone) {
    harness::LevelRun<HintFixture> run(&HintFixture::scene, fixedSizes({720, 1280}));
    HintAnimation* hint = nullptr;
    // The run hands out the level layer, so the hint layer has to be looked up among the scene's
    // children.
    for (const auto& child : run.scene()->getChildren()) {
        if (auto* h = dynamic_cast<HintAnimation*>(child.get())) hint = h;
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isTouchEnabled());
    for (eng::Sprite* s : {hint->hand(), hint->marker()}) {
        EXPECT_EQ(s->getOpacity(), 0);
        // Compared as it stands, not through designPoint(): this position isn't scaled to the
        // window.
        EXPECT_EQ(s->getPosition(), (eng::Vec2{1000000, 1000000}));
        EXPECT_FLOAT_EQ(s->getScale(), eng::fm());
    }
    EXPECT_EQ(hint->hand()->imageName(), "Indication_Hand.png");
    EXPECT_EQ(hint->marker()->imageName(), "Indication.png");

    run.down(100, 100);
    run.move(200, 300);
    run.up(250, 350);
    HintFixture& level = run.level();
    // One of each reached the level below, so the hint layer saw the touch without swallowing it.
    EXPECT_EQ(level.began, 1);
    EXPECT_EQ(level.moved, 1);
    EXPECT_EQ(level.ended, 1);
    // Holds the release point, not the first touch, in window units: 250 becomes 234.375 and 350
    // becomes 437.5.
    EXPECT_EQ(hint->lastTouch(), eng::designPoint(250, 350));
}

}  // namespace
