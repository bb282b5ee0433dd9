// The level helpers, the level table, and the harness's own teardown rule.
#include "Classes/Care_View.h"
#include "Classes/LevelKit.h"
#include "Classes/LevelTable.h"
#include "Classes/SettingPannel.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/director/DesignCanvas.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/harness/LevelRun.h"
#include "tests/kit/KitFixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Exercises the helpers on a bare recording layer: a test opens a run, adds a node, applies one
// helper and steps the clock to read the result. The run must come first, since it sets the window
// that the scale factors depend on; 720 by 1280 makes the x and y factors differ from each other.
// The level table is checked without a run. The harness tests turn on the end of a run's life,
// when unexpected assertions and missing assets become test failures.
eng::Ptr<eng::Scene> recorderScene() {
    return eng::Scene::createWith(std::make_shared<TouchRecorder>());
}

TEST(LevelKit, ParkedNodesAreOutOfEveryBoxTest) {
    harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes());
    auto sprite = eng::Sprite::create("piece.png");
    run.level().addChild(sprite);
    EXPECT_FALSE(kit::isParked(sprite.get()));
    kit::park(sprite.get());
    EXPECT_TRUE(kit::isParked(sprite.get()));
    // The rectangle reaches far beyond the 768 by 1024 window, so merely being off screen would
    // not pass.
    EXPECT_FALSE(sprite->boundingBox().intersectsRect({0, 0, 4096, 4096}));
}

TEST(LevelKit, DesignRectScalesTheOriginButNotTheSize) {
    harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes({720, 1280}));
    eng::Rect r = kit::designRect({100, 200}, 30, 40);
    // In this window x becomes 100 * 720 / 768 = 93.75 and y becomes 200 * 1280 / 1024 = 250,
    // while the size stays 30 by 40.
    EXPECT_FLOAT_EQ(r.origin.x, 100 * 720.0f / 768);
    EXPECT_FLOAT_EQ(r.origin.y, 200 * 1280.0f / 1024);
    EXPECT_FLOAT_EQ(r.size.width, 30);
    EXPECT_FLOAT_EQ(r.size.height, 40);
}

TEST(LevelKit, PopAndPulseEndOnTheirOwnScale) {
    harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes({720, 1280}));
    auto button = eng::Sprite::create("button.png");
    run.level().addChild(button);
    button->runAction(kit::pop());
    float tallest = 0;
    // Samples 18 frames, 0.3 s, because the peak comes before the end and the final scale doesn't
    // show it.
    for (int frame = 0; frame < 18; ++frame) {
        run.wait(1.0 / 60);
        tallest = std::max(tallest, button->getScaleY());
    }
    EXPECT_NEAR(tallest, eng::fy(), 0.001);
    EXPECT_FLOAT_EQ(button->getScaleX(), eng::fx());
    // The end is uneven: x settles on the full window factor, y on 0.85 of its own.
    EXPECT_FLOAT_EQ(button->getScaleY(), eng::fy() * 0.85f);

    // Starts from a scale unlike the window's: 0.9 of 2 is 1.8 after 0.5 s, then back to 2 after
    // another 0.5 s.
    button->setScale(2);
    button->runAction(kit::pulse(0.9f, 0.5f, 2));
    run.wait(0.5);
    EXPECT_NEAR(button->getScale(), 1.8, 0.01);
    run.wait(0.5);
    EXPECT_NEAR(button->getScale(), 2, 0.01);
    // One action left means that the pulse repeats and the finished pop is gone.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
}

TEST(LevelKit, ResetBabyClearsTheTrackAndLoopsTheIdle) {
    harness::LevelOptions o = fixedSizes();
    o.assets = std::filesystem::path(PB_SOURCE_DIR_FOR_TESTS) / "tests/care/fixtures";
    harness::LevelRun<TouchRecorder> run(recorderScene, o);
    auto baby = eng::SkeletonNode::create("care view.json", "care view.atlas");
    run.level().addChild(baby);
    baby->setAnimation(0, "crying_ani", true);
    kit::resetBaby(baby.get(), "Normal_idel");
    std::vector<std::string> ops;
    for (const auto& e : run.events("anim")) ops.push_back(e["op"].get<std::string>());
    // Guards the end() - 3 below, which would point before the start of a shorter list.
    ASSERT_GE(ops.size(), 3u);
    // Compares the last three operations, as starting the crying animation is recorded too. The
    // old track is cleared and the slots reset before the idle is set.
    EXPECT_EQ(std::vector<std::string>(ops.end() - 3, ops.end()),
              (std::vector<std::string>{"clear", "slots_setup_pose", "set"}));
    EXPECT_EQ(run.events("anim").back()["name"], "Normal_idel");
    EXPECT_EQ(run.events("anim").back()["loop"], true);
}

TEST(LevelKit, APublishedGlobalIsClearedWhenItsNodeLeavesTheScene) {
    harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes());
    // Static because it must outlive the nodes: the second one is still in the scene when the test
    // ends, and leaves it during the run's teardown, after the test's later locals are gone.
    static eng::Node* published = nullptr;
    auto node = eng::Node::create();
    run.level().addChild(node);
    kit::publish(published, node.get());
    EXPECT_EQ(published, node.get());
    node->removeFromParent();
    EXPECT_EQ(published, nullptr);

    // Pointed elsewhere meanwhile: leaving does not clear the newer value.
    auto first = eng::Node::create(), second = eng::Node::create();
    run.level().addChild(first);
    run.level().addChild(second);
    kit::publish(published, first.get());
    kit::publish(published, second.get());
    first->removeFromParent();
    EXPECT_EQ(published, second.get());
}

TEST(LevelKit, LeavingTheCareLevelClearsItsCornerMenuGlobal) {
    harness::LevelOptions o = fixedSizes();
    o.assets = std::filesystem::path(PB_SOURCE_DIR_FOR_TESTS) / "tests/care/fixtures";
    o.storedLevel = 3;
    harness::LevelRun<Care_View> run(3, o);
    run.allowAsset(".plist");
    // Shows that the level did set the global, so the null at the end means it was cleared.
    ASSERT_NE(setting_btn, nullptr);
    run.wait(1.1);
    run.back();
    EXPECT_EQ(setting_btn, nullptr);
}

TEST(LevelTable, RowsFollowTheLevels) {
    // Levels run from 1 to 11; the numbers just outside either end give null, so callers must test
    // the result before using it.
    EXPECT_EQ(levelRow(0), nullptr);
    EXPECT_EQ(levelRow(12), nullptr);
    // Levels with long voice cues stop everything on the level-list tap.
    for (int level = 1; level <= 11; ++level) {
        SCOPED_TRACE(level);
        // Has to be an ASSERT, since the row is dereferenced below.
        ASSERT_NE(levelRow(level), nullptr);
        bool longCues = level == 2 || level == 3 || level == 4 || level == 5 || level == 8;
        EXPECT_EQ(levelRow(level)->levelListStopsEverything, longCues);
    }
    EXPECT_EQ(levelScene(0), nullptr);
    EXPECT_EQ(levelScene(12), nullptr);
}

// The inner braces matter: the run has to be destroyed inside the macro, so that the failure it
// raises then is caught as the expected one and doesn't fail this test.
TEST(Harness, AnUnexpectedAssertionFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes());
            eng::log::assertion("something broke");
        },
        "unexpected assertion failed: something broke");
}

TEST(Harness, AnUnexpectedMissingAssetFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes());
            eng::assets::reportMissing("gone.png");
        },
        "gone.png");
}

// Has no expectation of its own: it passes if the run raises no failure when it is destroyed at
// the closing brace.
TEST(Harness, AnAllowedAssertionOrAssetPasses) {
    harness::LevelRun<TouchRecorder> run(recorderScene, fixedSizes());
    run.allowAssertion("something broke");
    run.allowAsset("gone.png");
    eng::log::assertion("something broke");
    eng::assets::reportMissing("gone.png");
}

}  // namespace
