// The director and the runtime: replacing scenes, the scene trace, observers,
// pausing, window factors, and the frame loop with its input queue.
#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/director/DesignCanvas.h"
#include "engine/scene/Layer.h"

#include <gmock/gmock.h>

using namespace eng;
using enginetest::EngineTest;
using ::testing::ElementsAre;

// Game classes, outside namespace eng.
class TitleLayer : public Layer {};
// Copies each input callback into a list owned by the test. The log pointer starts null and the
// handlers use it directly, so a test sets it before any input can arrive.
class LevelOneLayer : public Layer {
public:
    std::vector<std::string>* log = nullptr;
    void onBackKey() override { log->push_back("back"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back("touch"); }
    void onTouchesCancelled(const std::vector<Touch*>&) override { log->push_back("cancelled"); }
};

// A layer whose build step succeeds or fails as told.
class BuildStepLayer : public Layer {
public:
    // Static because createBuilt makes the object itself, so the outcome has to be chosen before
    // an instance exists.
    static inline bool buildSucceeds = true;
    bool init() { return buildSucceeds; }
};

namespace {

TEST(SceneFactory, ALayerWhoseBuildFailsIsReleasedAndItsSceneStaysEmpty) {
    // With true the layer exists and becomes the scene's one child; with false createBuilt gives
    // null, and createWith still returns a scene, with no children.
    for (bool succeeds : {true, false}) {
        BuildStepLayer::buildSucceeds = succeeds;
        Ptr<BuildStepLayer> layer = createBuilt<BuildStepLayer>();
        EXPECT_EQ(layer != nullptr, succeeds);
        Ptr<Scene> scene = Scene::createWith(layer);
        EXPECT_EQ(scene->getChildrenCount(), succeeds ? 1u : 0u);
    }
}

class DirectorTest : public EngineTest {
protected:
    template <class L>
    Ptr<Scene> sceneWith(Ptr<L> layer) {
        auto scene = Scene::create();
        scene->addChild(Node::create());  // not a layer: skipped by the trace
        scene->addChild(layer);
        return scene;
    }
    std::vector<std::string> log;
};

TEST_F(DirectorTest, TheSceneTraceNamesTheFirstLayersClass) {
    director().runWithScene(sceneWith(std::make_shared<TitleLayer>()));
    director().replaceScene(sceneWith(Layer::create()));
    auto events = sink.events("scene");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["op"], "run");
    EXPECT_EQ(events[0]["layer"], "TitleLayer");
    EXPECT_EQ(events[1]["op"], "replace");
    EXPECT_EQ(events[1]["layer"], "Layer");
}

TEST_F(DirectorTest, AReplacedScenesTimersNeverRunAgainEvenOnesDueInTheSameFrame) {
    auto old = runScene();
    int oldRuns = 0, newRuns = 0;
    auto replacer = Node::create(), sameFrame = Node::create();
    old->addChild(replacer);
    old->addChild(sameFrame);
    // This node is added first and its timer is due at the same 0.5 s as the other node's, so the
    // replacement has to stop a timer due in the pass that is still going on.
    replacer->scheduleOnce(
        "replace", [&](float) { director().replaceScene(Scene::create()); }, 0.5f);
    sameFrame->scheduleOnce(
        "due", [&](float) { ++oldRuns; }, 0.5f);  // due in the very same pass
    old->schedule(
        "tick", [&](float) { ++oldRuns; }, 0.1f, kRepeatForever, 0.6f);
    old->runAction(
        Sequence::create({DelayTime::create(0.6f), CallFunc::create([&] { ++oldRuns; })}));
    // A frame is 1/60 s, so 31 frames reach about 0.517 s: past the replacement at 0.5 s, short of
    // the 0.6 s when the old tick and action would first fire. The running scene below is
    // therefore the new one.
    frames(31);
    director().getRunningScene()->schedule(
        "new", [&](float) { ++newRuns; }, 0.1f);
    frames(120);
    EXPECT_EQ(oldRuns, 0);
    EXPECT_GT(newRuns, 0);
}

TEST_F(DirectorTest, TheCallbackThatReplacesTheSceneRunsToItsEndAndTheOldNodesGoAtFrameEnd) {
    auto old = runScene();
    std::weak_ptr<Scene> watch = old;
    bool tail = false;
    // The callback takes a raw pointer because a captured Ptr would itself keep the scene alive
    // and hide whether the director does.
    old->scheduleOnce(
        "go",
        [&, raw = old.get()](float) {
            director().replaceScene(Scene::create());
            raw->setTag(42);  // the old scene is still alive here
            tail = true;
        },
        0);
    // Drops the test's own reference; otherwise watch could never expire.
    old.reset();
    frames(2);
    EXPECT_TRUE(tail);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(director().pendingReleases(), 0u);
}

TEST_F(DirectorTest, ANodeHeldElsewhereOutlivesItsSceneButNothingOfItRuns) {
    auto layer = std::make_shared<LevelOneLayer>();
    layer->log = &log;
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    director().runWithScene(sceneWith(layer));
    int runs = 0;
    layer->schedule(
        "t", [&](float) { ++runs; }, 0);
    layer->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++runs; })})));
    // No frame has run since the timer and the action were set, so a run could only come from the
    // 30 frames after the replacement.
    director().replaceScene(Scene::create());
    frames(30);
    runtime.touchDown(0, {5, 5});
    runtime.backKey();
    frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(layer->isRunning());
}

// The frames that bring a new scene up are the ones a tap waits for: the old
// scene's heap goes back to the system after them, once per burst of changes.
TEST_F(DirectorTest, AReplacedScenesHeapGoesBackTwoFramesAfterTheLastChange) {
    struct Case {
        std::vector<int> replaceBeforeFrame;  // frame numbers, counted from 0
        int handBackAfterFrame;               // -1: never
    };
    // The hand-back falls two frames after the last replacement: replacing before frames 0 and 1
    // gives 1 + 2 = 3, and before frame 3 gives 5. Two replacements before the same frame still
    // give one hand-back, and a scene that was only run, as in the last case, gives none.
    const Case cases[] = {
        {{0}, 2}, {{0, 1}, 3}, {{0, 0}, 2}, {{3}, 5}, {{}, -1},
    };
    for (const Case& c : cases) {
        director().reset();
        runScene();
        std::vector<int> handedBack;
        int frame = 0;
        // Set again for each case because it writes to that case's own frame and list.
        director().setHeapReturn([&] { handedBack.push_back(frame); });
        for (; frame < 8; ++frame) {
            for (int at : c.replaceBeforeFrame)
                if (at == frame) director().replaceScene(Scene::create());
            frames(1);
        }
        std::vector<int> expected;
        // Comparing whole lists checks the count as well as the frame: a second hand-back would
        // fail, and -1 becomes an empty list.
        if (c.handBackAfterFrame >= 0) expected.push_back(c.handBackAfterFrame);
        EXPECT_EQ(handedBack, expected)
            << "first replace before frame "
            << (c.replaceBeforeFrame.empty() ? -1 : c.replaceBeforeFrame[0]);
    }
}

TEST_F(DirectorTest, ObserversHearEveryReplaceAndEveryFrame) {
    int replaced = 0, framesSeen = 0;
    director().addSceneReplacedObserver([&] {
        ++replaced;
        EXPECT_NE(director().getRunningScene(), nullptr);
    });
    director().addFrameObserver([&] { ++framesSeen; });
    runScene();
    director().replaceScene(Scene::create());
    director().replaceScene(Scene::create());
    frames(3);
    // The first scene, started after the observer was added, is not counted: running is not
    // replacing.
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(framesSeen, 3);
}

TEST_F(DirectorTest, PausingStopsTimeForNodesButInputStillArrives) {
    auto layer = std::make_shared<LevelOneLayer>();
    layer->log = &log;
    layer->setTouchEnabled(true);
    director().runWithScene(sceneWith(layer));
    layer->runAction(MoveBy::create(0.1f, {10, 0}));
    director().pause();
    runtime.touchDown(0, {1, 1});
    // Twenty frames are a third of a second, longer than the whole 0.1 s move, so a position of 0
    // shows that the action got no time. After resuming, 10 frames, about 0.167 s, are enough to
    // finish it.
    frames(20);
    EXPECT_THAT(log, ElementsAre("touch"));
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0);
    director().resume();
    frames(10);
    EXPECT_NEAR(layer->getPositionX(), 10, 1e-3);
}

TEST_F(DirectorTest, RunningASecondSceneIsAnAssertionAndReplaces) {
    runScene();
    auto second = Scene::create();
    director().runWithScene(second);
    EXPECT_EQ(director().getRunningScene(), second.get());
    ASSERT_FALSE(logLines().empty());
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr("assertion"));
    EXPECT_EQ(sink.events("scene").back()["op"], "replace");
}

TEST_F(DirectorTest, EndIsRecorded) {
    EXPECT_FALSE(director().hasEnded());
    director().end();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(DirectorTest, ViewPointsTurnIntoGLPoints) {
    director().setWinSize({720, 1280});
    // Only y is flipped, against the window height: 1280 - 0 = 1280 and 1280 - 1280 = 0.
    EXPECT_EQ(director().convertToGL({10, 0}), Vec2(10, 1280));
    EXPECT_EQ(director().convertToGL({10, 1280}), Vec2(10, 0));
}

// The factors are width / 768, height / 1024 and the mean of the two: for 720 x 1280 that is
// 0.9375, 1.25 and 2.1875 / 2 = 1.09375.
struct FactorCase {
    Size window;
    DesignFactors expected;
};

class DesignFactorsTest : public DirectorTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(DesignFactorsTest, MatchTheWindow) {
    const FactorCase& c = GetParam();
    DesignFactors f = designFactors(c.window);
    EXPECT_FLOAT_EQ(f.fx, c.expected.fx);
    EXPECT_FLOAT_EQ(f.fy, c.expected.fy);
    EXPECT_FLOAT_EQ(f.fm, c.expected.fm);
    // designFactors works from the size it is given, while fx, fy, fm and designPoint take theirs
    // from the director, so the window has to be set before they are compared.
    director().setWinSize(c.window);
    EXPECT_FLOAT_EQ(fx(), c.expected.fx);
    EXPECT_FLOAT_EQ(fy(), c.expected.fy);
    EXPECT_FLOAT_EQ(fm(), c.expected.fm);
    EXPECT_EQ(designPoint(384, 512), Vec2(384 * c.expected.fx, 512 * c.expected.fy));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DesignFactorsTest,
    ::testing::Values(FactorCase{{768, 1024}, {1, 1, 1}},
                      FactorCase{{720, 1280}, {0.9375f, 1.25f, 1.09375f}},
                      FactorCase{{1280, 720}, {1280.0f / 768, 0.703125f, 1.18489583f}},
                      FactorCase{{1024, 768}, {1024.0f / 768, 0.75f, 1.04166667f}}));

// Landscape windows included: the whole canvas, its top edge too, stays within reach.
TEST_F(DirectorTest, ABackgroundAtTheDesignPointCoversTheWindow) {
    // The point (384, 512) is half of 768 x 1024, so it lands on the window's centre, and a
    // picture of the full design size scaled by fx and fy reaches all four edges. At 1280 x 720,
    // 384 * 1280 / 768 = 640.
    for (Size size : {Size{720, 1280}, Size{1024, 768}, Size{1280, 720}}) {
        director().setWinSize(size);
        EXPECT_EQ(designPoint(384, 512), Vec2(size.width / 2, size.height / 2));
        EXPECT_FLOAT_EQ(768 * fx(), size.width);
        EXPECT_FLOAT_EQ(1024 * fy(), size.height);
    }
}

TEST_F(DirectorTest, InputIsQueuedForTheStartOfTheNextFrame) {
    auto layer = std::make_shared<LevelOneLayer>();
    layer->log = &log;
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    director().runWithScene(sceneWith(layer));
    runtime.touchDown(0, {1, 1});
    runtime.backKey();
    EXPECT_TRUE(log.empty());
    double before = eng::clock().now();
    director().addFrameObserver([&] { log.push_back("observer"); });
    layer->scheduleUpdate();
    frames(1);
    // Within one frame the queued input comes first, in the order it was given, and the frame
    // observers after it.
    EXPECT_THAT(log, ElementsAre("touch", "back", "observer"));
    EXPECT_NEAR(eng::clock().now() - before, 1 / 60.0, 1e-9);
}

TEST_F(DirectorTest, BackgroundCancelsHeldTouchesFirstAndTimeGoesOn) {
    auto layer = std::make_shared<LevelOneLayer>();
    layer->log = &log;
    layer->setTouchEnabled(true);
    director().runWithScene(sceneWith(layer));
    runtime.touchDown(3, {1, 1});
    frames(1);
    runtime.enterBackground();
    frames(1);
    EXPECT_THAT(log, ElementsAre("touch", "cancelled"));
    EXPECT_THAT(app.calls, ElementsAre("background"));
    EXPECT_TRUE(runtime.isInBackground());
    EXPECT_TRUE(director().touchDispatcher().heldFingers().empty());
    frames(60);
    runtime.enterForeground();
    frames(1);
    EXPECT_THAT(app.calls, ElementsAre("background", "foreground"));
    // The frames total 1 + 1 + 60 + 1 = 63 and the fixture resets the clock, so the frames spent
    // in the background count in full.
    EXPECT_NEAR(eng::clock().now(), 63 / 60.0, 1e-6);
}

TEST_F(DirectorTest, AdvanceRunsWholeFramesRoundedUp) {
    EXPECT_TRUE(runtime.start());
    EXPECT_THAT(app.calls, ElementsAre("launch"));
    // At 60 frames a second 0.5 s is exactly 30 frames, 0.01 s is 0.6 of a frame and becomes one,
    // and 0 adds none. The count of 30 also shows that start steps no frame.
    runtime.advance(0.5);
    EXPECT_EQ(runtime.frameCount(), 30u);
    runtime.advance(0.01);
    EXPECT_EQ(runtime.frameCount(), 31u);
    runtime.advance(0);
    EXPECT_EQ(runtime.frameCount(), 31u);
}

TEST_F(DirectorTest, ResetLeavesNothingRunning) {
    auto scene = runScene();
    scene->schedule(
        "t", [](float) {}, 0);
    director().addFrameObserver([] {});
    director().setWinSize({10, 10});
    director().pause();
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
    EXPECT_EQ(director().winSize(), Size(768, 1024));
    EXPECT_FALSE(director().isPaused());
}

}  // namespace
