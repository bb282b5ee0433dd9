// Touch dispatch: claiming, swallowing, priorities, layers, cancelling.
#include "EngineFixture.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

#include <gmock/gmock.h>

using namespace eng;
using enginetest::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Log = std::vector<std::string>;

// A targeted handler that claims when told to and writes down what it gets.
class Claimer : public TargetedTouchHandler {
public:
    Claimer(std::string name, Log& log, bool claims = true)
        : name_(std::move(name)), log_(log), claims_(claims) {}
    bool onTouchBegan(Touch*) override {
        log_.push_back(name_ + ":began");
        // Claiming decides whether this handler gets the later phases of the same touch.
        return claims_;
    }
    void onTouchMoved(Touch*) override { log_.push_back(name_ + ":moved"); }
    void onTouchEnded(Touch*) override { log_.push_back(name_ + ":ended"); }
    void onTouchCancelled(Touch*) override { log_.push_back(name_ + ":cancelled"); }

private:
    std::string name_;
    // Handlers and layer of one test write into the same log, so it shows the order among them as
    // well as what each received.
    Log& log_;
    bool claims_;
};

// A layer of a level: multi-touch callbacks.
class LevelLayer : public Layer {
public:
    // Must be set before the first touch arrives, as the callbacks write through it unchecked.
    Log* log = nullptr;
    // Optional hook that runs in the middle of a delivery, for tests that change the handlers at
    // that moment.
    std::function<void()> onBegan;
    // Writes one entry per call, however many touches the list holds.
    void onTouchesBegan(const std::vector<Touch*>&) override {
        log->push_back("layer:began");
        if (onBegan) onBegan();
    }
    void onTouchesMoved(const std::vector<Touch*>&) override { log->push_back("layer:moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->push_back("layer:ended"); }
    void onTouchesCancelled(const std::vector<Touch*>&) override {
        log->push_back("layer:cancelled");
    }
};

class TouchTest : public EngineTest {
protected:
    TouchDispatcher& touches() { return director().touchDispatcher(); }
    // Creates the layer on the first call and puts it into the running scene, which owns it.
    // Several tests call this only for that effect, before they register other handlers. The log
    // is set before the layer can receive anything.
    LevelLayer* layer() {
        if (!layer_) {
            auto layer = std::make_shared<LevelLayer>();
            layer->log = &log;
            layer->setTouchEnabled(true);
            layer_ = inScene(layer);
        }
        return layer_;
    }
    // One full touch of a single finger, at a different point in each phase.
    void gesture(int finger = 0) {
        touches().touchDown(finger, {10, 10});
        touches().touchMove(finger, {20, 20});
        touches().touchUp(finger, {30, 30});
    }
    Log log;
    LevelLayer* layer_ = nullptr;
};

// The layer is enabled and in the scene, yet has no entry at all: a claim with swallowing covers
// the moves and the end, not just the beginning.
TEST_F(TouchTest, ASwallowingClaimerKeepsTheWholeTouchFromTheLayer) {
    layer();
    Claimer menu("menu", log);
    touches().addTargetedHandler(&menu, kMenuHandlerPriority, true);
    gesture();
    EXPECT_THAT(log, ElementsAre("menu:began", "menu:moved", "menu:ended"));
}

// Within each phase the targeted handler is served before the layer. The phases do not overlap:
// both get the beginning before either sees a move.
TEST_F(TouchTest, ANonSwallowingClaimerAndTheLayerBothGetEveryPhase) {
    layer();
    Claimer shared("shared", log);
    touches().addTargetedHandler(&shared, 0, false);
    gesture();
    EXPECT_THAT(log, ElementsAre("shared:began", "layer:began", "shared:moved", "layer:moved",
                                 "shared:ended", "layer:ended"));
}

// The handler is registered as swallowing, but that takes effect only with a claim. Returning
// false lets the touch through and ends the handler's part in it.
TEST_F(TouchTest, ATouchNobodyClaimsStillReachesTheLayer) {
    layer();
    Claimer passer("passer", log, false);
    touches().addTargetedHandler(&passer, kMenuHandlerPriority, true);
    gesture();
    EXPECT_THAT(log, ElementsAre("passer:began", "layer:began", "layer:moved", "layer:ended"))
        << "a handler that did not claim sees no moves or end";
}

// No handler claims, so each is asked and the log shows the full order. They are added in a mixed
// order, so the result follows from priority; only the two at priority 0 depend on when they were
// added, the later one coming first.
TEST_F(TouchTest, LowerPriorityIsServedFirstAndEqualPrioritiesNewestFirst) {
    Claimer late("late", log, false), menu("menu", log, false), older("older", log, false),
        newer("newer", log, false);
    touches().addTargetedHandler(&late, 10, false);
    touches().addTargetedHandler(&older, 0, false);
    touches().addTargetedHandler(&menu, kMenuHandlerPriority, true);
    touches().addTargetedHandler(&newer, 0, false);
    touches().touchDown(0, {1, 1});
    EXPECT_THAT(log, ElementsAre("menu:began", "newer:began", "older:began", "late:began"));
}

// Both would claim, but the later one is asked first and swallows the touch, so the older one is
// not even asked.
TEST_F(TouchTest, ANewerSwallowerAtEqualPriorityTakesTheTouchFromAnOlderOne) {
    Claimer backdrop("backdrop", log), animals("animals", log);
    touches().addTargetedHandler(&backdrop, kMenuHandlerPriority, true);
    touches().addTargetedHandler(&animals, kMenuHandlerPriority, true);
    touches().touchDown(0, {1, 1});
    EXPECT_THAT(log, ElementsAre("animals:began"));
}

// Finger 0 begins, then loses its move and end because the layer is disabled. Finger 1 goes down
// unseen and is lifted after the layer is enabled again, so its end arrives without a beginning. A
// layer must therefore cope with an end it has no start for.
TEST_F(TouchTest, DisablingTheLayerDropsTheRestOfATouchAtOnce) {
    layer();
    touches().touchDown(0, {1, 1});
    layer()->setTouchEnabled(false);
    touches().touchMove(0, {2, 2});
    touches().touchUp(0, {3, 3});
    touches().touchDown(1, {1, 1});  // a touch during the disabled period
    layer()->setTouchEnabled(true);
    touches().touchUp(1, {1, 1});
    EXPECT_THAT(log, ElementsAre("layer:began", "layer:ended"))
        << "only the end of the second touch arrives, after re-enabling";
}

TEST_F(TouchTest, ACancelledTouchIsDeliveredAsCancelledNotEnded) {
    layer();
    Claimer shared("shared", log);
    touches().addTargetedHandler(&shared, 0, false);
    touches().touchDown(0, {1, 1});
    touches().touchDown(1, {5, 5});
    // Drops the entries for the two beginnings, so that only the cancelling is compared.
    log.clear();
    // Cancelling goes finger by finger, and for each finger the targeted handler comes before the
    // layer. Afterwards no finger is held, so a late touchUp from the system finds nothing to end.
    touches().cancelAll();
    EXPECT_THAT(log, ElementsAre("shared:cancelled", "layer:cancelled", "shared:cancelled",
                                 "layer:cancelled"));
    EXPECT_THAT(touches().heldFingers(), IsEmpty());
    log.clear();
    touches().touchUp(0, {1, 1});  // already gone
    EXPECT_THAT(log, IsEmpty());
}

// Lifting finger 1 must leave finger 0 held, even though the same handler has claimed both.
TEST_F(TouchTest, TwoFingersAreTrackedApart) {
    Claimer first("first", log);
    touches().addTargetedHandler(&first, 0, true);
    touches().touchDown(0, {1, 1});
    touches().touchDown(1, {2, 2});
    EXPECT_THAT(touches().heldFingers(), ElementsAre(0, 1));
    touches().touchUp(1, {2, 2});
    EXPECT_THAT(touches().heldFingers(), ElementsAre(0));
}

TEST_F(TouchTest, TouchLocationsAreTracked) {
    struct Tracker : TargetedTouchHandler {
        Vec2 start, previous, now;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override {
            // The values are copied during the callback, so the test reads them later without
            // keeping the touch pointer.
            start = t->startLocation();
            previous = t->previousLocation();
            now = t->location();
        }
    } tracker;
    touches().addTargetedHandler(&tracker, 0, true);
    touches().touchDown(0, {1, 1});
    touches().touchMove(0, {2, 3});
    touches().touchMove(0, {4, 6});
    // These are the values of the second move: the start stays at the first contact, while the
    // previous location is that of the move before, (2, 3), and not the start.
    EXPECT_EQ(tracker.start, Vec2(1, 1));
    EXPECT_EQ(tracker.previous, Vec2(2, 3));
    EXPECT_EQ(tracker.now, Vec2(4, 6));
}

TEST_F(TouchTest, AHandlerRemovedDuringDeliveryGetsNothingMore) {
    layer();
    Claimer shared("shared", log);
    touches().addTargetedHandler(&shared, 0, false);
    // Runs while the beginning is still being delivered, after the handler has claimed the touch.
    // Removal has to end that claim too, or the move and the end would still be sent to it.
    layer()->onBegan = [&] { touches().removeTargetedHandler(&shared); };
    gesture();
    EXPECT_THAT(log, ElementsAre("shared:began", "layer:began", "layer:moved", "layer:ended"));
}

// Enabling touches outside the scene only records the wish. Registration follows on entering and
// is undone on leaving, so the dispatcher holds no layer that is out of the scene. The local
// pointer keeps the layer alive for the last check.
TEST_F(TouchTest, ALayerRegistersOnlyWhileInTheRunningScene) {
    auto loose = std::make_shared<LevelLayer>();
    loose->log = &log;
    loose->setTouchEnabled(true);
    EXPECT_FALSE(touches().hasStandardHandler(loose.get()));
    inScene(loose);
    EXPECT_TRUE(touches().hasStandardHandler(loose.get()));
    loose->removeFromParent();
    EXPECT_FALSE(touches().hasStandardHandler(loose.get()));
}

TEST_F(TouchTest, ALayerMayClaimTouchesOneByOneInstead) {
    // Like a page scroll layer: targeted at priority 0, not swallowing.
    struct PagingLayer : Layer {
        Log* log = nullptr;
        bool onTouchBegan(Touch*) override {
            log->push_back("paging:began");
            return true;
        }
        void onTouchEnded(Touch*) override { log->push_back("paging:ended"); }

    protected:
        // Replaces the usual registration, so the layer is known as a targeted handler only and
        // gets touches singly through onTouchBegan instead of in lists.
        void registerWithTouchDispatcher() override {
            Director::instance().touchDispatcher().addTargetedHandler(this, 0, false);
        }
    };
    layer();
    auto paging = std::make_shared<PagingLayer>();
    paging->log = &log;
    paging->setTouchEnabled(true);
    inScene(paging);
    EXPECT_TRUE(touches().hasTargetedHandler(paging.get()));
    EXPECT_FALSE(touches().hasStandardHandler(paging.get()));
    touches().touchDown(0, {1, 1});
    touches().touchUp(0, {1, 1});
    EXPECT_THAT(log, ElementsAre("paging:began", "layer:began", "paging:ended", "layer:ended"));
    // The class overrides only how it registers; disabling touches still finds and removes the
    // targeted entry.
    paging->setTouchEnabled(false);
    EXPECT_FALSE(touches().hasTargetedHandler(paging.get()));
}

TEST_F(TouchTest, ReplacingTheSceneDuringATouchStopsItsDeliveryToTheOldScene) {
    layer();
    struct Leaver : TargetedTouchHandler {
        bool onTouchBegan(Touch*) override { return true; }
        // The scene is replaced from inside the delivery of the end. This handler comes before the
        // layer and does not swallow, so the layer would be next in line for the same phase; it
        // must be skipped because its scene is gone.
        void onTouchEnded(Touch*) override { Director::instance().replaceScene(Scene::create()); }
    } leaver;
    touches().addTargetedHandler(&leaver, kMenuHandlerPriority, false);
    gesture();
    EXPECT_THAT(log, ElementsAre("layer:began", "layer:moved"))
        << "the old layer never sees the end";
}

// The key is sent twice, once with the keypad enabled and once after disabling it. The count
// staying at 1 shows that disabling takes effect at once, while the layer is still in the scene.
TEST_F(TouchTest, TheBackKeyReachesKeypadLayersOfTheRunningScene) {
    struct BackLayer : Layer {
        int backs = 0;
        void onBackKey() override { ++backs; }
    };
    auto back = std::make_shared<BackLayer>();
    back->setKeypadEnabled(true);
    inScene(back);
    director().keypadDispatcher().backKey();
    EXPECT_EQ(back->backs, 1);
    back->setKeypadEnabled(false);
    director().keypadDispatcher().backKey();
    EXPECT_EQ(back->backs, 1);
}

}  // namespace
