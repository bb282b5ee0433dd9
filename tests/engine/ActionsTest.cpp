// Actions: stacking and last-one-wins, sequence and spawn timing, call-backs
// when reached, eases, frame animations, stopping and pausing.
#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/actions/EaseFunctions.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <functional>

using namespace eng;
using enginetest::EngineTest;
using ::testing::ElementsAre;

namespace {

// Slack for positions and scales built up in float steps over many frames.
constexpr float kTol = 1e-3f;

// Counts its starts and stops, as the game's timeline actions do.
class Probe : public ActionInterval {
public:
    // The counters belong to the test and are only pointed to, so they can be read after the
    // action is gone.
    explicit Probe(float duration, int* starts, int* stops)
        : ActionInterval(duration), starts_(starts), stops_(stops) {}
    // Changes nothing on the node: only the start and stop calls matter.
    void update(float) override {}
    // A copy shares the counters, so its starts and stops add to the same totals.
    Ptr<Action> clone() const override {
        return std::make_shared<Probe>(getDuration(), starts_, stops_);
    }

protected:
    void onStart() override { ++*starts_; }
    void onStop() override { ++*stops_; }

private:
    int* starts_;
    int* stops_;
};

// Frame counts in these tests follow one rule: at 60 frames a second, an action's first frame only
// starts it at time zero. One second therefore ends on frame 61, and half a second on frame 31.
class ActionsTest : public EngineTest {
protected:
    // Makes the node on first use and puts it in the running scene. The pointer doesn't own it, so
    // a test that removes the node must not use it afterwards.
    Node* node() {
        if (!node_) node_ = inScene(Node::create());
        return node_;
    }
    Node* node_ = nullptr;
};

// Each step lasts 1.3 s but a new one starts every 18 frames, so two moves can be under way at
// once. Each must add only its own share: 29 steps of -10 give -290. A move that wrote its start
// plus its progress would wipe out the other's part.
TEST_F(ActionsTest, OverlappingRelativeMovesAddUp) {
    // Each step waits 0.8 s and moves by (0, -10) in 0.5 s; steps come every 0.3 s and overlap.
    node()->setPosition(100, 700);
    for (int step = 0; step < 29; ++step) {
        node()->runAction(
            Sequence::create({DelayTime::create(0.8f), MoveBy::create(0.5f, {0, -10})}));
        frames(18);
    }
    frames(120);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node()->getPositionY(), 700 - 290, kTol);
    EXPECT_NEAR(node()->getPositionX(), 100, kTol);
}

TEST_F(ActionsTest, AJumpAndAMoveRunningTogetherAddUp) {
    node()->runAction(MoveBy::create(1, {100, 0}));
    node()->runAction(JumpBy::create(1, {0, 40}, 20, 2));
    // 15 frames of progress make t = 0.25. The jump's own rise is 0.25 * 40 = 10, and the first of
    // two hops is at its full height of 20.
    frames(16);  // a quarter in: the top of the first hop
    EXPECT_NEAR(node()->getPositionX(), 25, kTol);
    EXPECT_NEAR(node()->getPositionY(), 10 + 20, kTol);
    frames(15);  // half way: between the hops
    EXPECT_NEAR(node()->getPositionX(), 50, kTol);
    EXPECT_NEAR(node()->getPositionY(), 20, kTol);
    frames(30);
    EXPECT_NEAR(node()->getPositionX(), 100, kTol);
    EXPECT_NEAR(node()->getPositionY(), 40, kTol);
    // A jump to a place also takes the moves running beside it along.
    node()->runAction(JumpTo::create(1, {0, 0}, 20, 1));
    node()->runAction(MoveBy::create(1, {0, -10}));
    frames(61);
    EXPECT_NEAR(node()->getPositionX(), 0, kTol);
    EXPECT_NEAR(node()->getPositionY(), -10, kTol);
}

// The second move takes its start from where the node is, (50, 0), and not from where the first
// began. Both keep running, but the one started last decides the position.
TEST_F(ActionsTest, AbsoluteMovesResolveLastOneWinsFromTheCurrentValue) {
    node()->runAction(MoveTo::create(1, {100, 0}));
    frames(31);  // half way: (50, 0)
    ASSERT_NEAR(node()->getPositionX(), 50, kTol);
    node()->runAction(MoveTo::create(1, {0, 100}));
    frames(31);  // the second is half way from (50, 0)
    EXPECT_NEAR(node()->getPositionX(), 25, kTol);
    EXPECT_NEAR(node()->getPositionY(), 50, kTol);
    frames(30);
    EXPECT_NEAR(node()->getPositionX(), 0, kTol);
    EXPECT_NEAR(node()->getPositionY(), 100, kTol);
}

// Alone, the long scale would stand at 1.5 after half a second and at 2 after one. The pulse
// started later, so its 0.5 and 1 are what shows.
TEST_F(ActionsTest, AScalePulseOverAnotherScaleWinsWhileItRuns) {
    node()->runAction(ScaleTo::create(2, 3));
    node()->runAction(Sequence::create({ScaleTo::create(0.5f, 0.5f), ScaleTo::create(0.5f, 1)}));
    frames(31);
    EXPECT_NEAR(node()->getScale(), 0.5f, kTol);
    frames(30);
    EXPECT_NEAR(node()->getScale(), 1, kTol);
}

TEST_F(ActionsTest, ASequenceRunsItsPartsOneAfterAnotherAndCallsBackWhenReached) {
    std::vector<int> calls;
    node()->runAction(Sequence::create(
        {CallFunc::create([&] { calls.push_back(frame()); }), MoveBy::create(0.5f, {100, 0}),
         CallFunc::create([&] { calls.push_back(frame()); }), MoveBy::create(0.5f, {0, 100})}));
    frames(31);
    // The first call comes on the starting frame. The second comes on the very frame the
    // half-second move ends, without a frame lost between the parts.
    EXPECT_THAT(calls, ElementsAre(1, 31));
    EXPECT_NEAR(node()->getPositionX(), 100, kTol);
    EXPECT_NEAR(node()->getPositionY(), 0, kTol);
    frames(30);
    EXPECT_NEAR(node()->getPositionY(), 100, kTol);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

// The spawn lasts as long as its longest part, here 1 s. The scale is done half way, yet the spawn
// still counts as one running action until the move ends.
TEST_F(ActionsTest, ASpawnRunsItsPartsTogetherForTheLongestDuration) {
    auto spawn = Spawn::create({MoveBy::create(1, {100, 0}), ScaleTo::create(0.5f, 2)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node()->runAction(spawn);
    frames(31);
    EXPECT_NEAR(node()->getScale(), 2, kTol);
    EXPECT_NEAR(node()->getPositionX(), 50, kTol);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(node()->getPositionX(), 100, kTol);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ATimedPartStartsOnlyWhenTheSequenceReachesIt) {
    int starts = 0, stops = 0;
    node()->runAction(
        Sequence::create({DelayTime::create(1), std::make_shared<Probe>(1.0f, &starts, &stops)}));
    // 60 frames are only 59/60 s of progress, so the delay has one frame to go. The probe starts
    // on frame 61 and stops 60 frames later, on frame 121.
    frames(60);
    EXPECT_EQ(starts, 0);
    frames(1);
    EXPECT_EQ(starts, 1);
    frames(59);
    EXPECT_EQ(stops, 0);
    frames(1);
    EXPECT_EQ(stops, 1);
}

// One way for an action to end. An empty function lets it run out by itself.
struct StopCase {
    const char* name;
    std::function<void(Node*)> end;  // what ends the running action
};

class StopHook : public ActionsTest, public ::testing::WithParamInterface<StopCase> {};

// Whoever adds a new way to end an action should add it to the table: a missed stop leaves an
// action's work half done, and a double one undoes it twice.
TEST_P(StopHook, StopRunsExactlyOnceHoweverTheActionEnds) {
    int starts = 0, stops = 0;
    // The delay behind the probe matters when time runs out: the probe stops after 1 s, and the
    // sequence ending at 2 s must not stop it again.
    node()->runAction(
        Sequence::create({std::make_shared<Probe>(1.0f, &starts, &stops), DelayTime::create(1)}));
    frames(10);
    ASSERT_EQ(starts, 1);
    GetParam().end(node());
    // Well past the 121 frames the whole sequence needs, so a late second stop would be seen.
    frames(200);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopHook,
    ::testing::Values(StopCase{"its_time_is_up", [](Node*) {}},
                      StopCase{"stop_all_actions", [](Node* n) { n->stopAllActions(); }},
                      StopCase{"removed_from_the_scene", [](Node* n) { n->removeFromParent(); }},
                      StopCase{"scene_replaced",
                               [](Node*) { Director::instance().replaceScene(Scene::create()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The call-back drops the last owner of the node it runs on. The node has to live until the frame
// is over, and the move behind the call-back must never touch it after that.
TEST_F(ActionsTest, ACallBackMayRemoveItsOwnNode) {
    auto owned = Node::create();
    std::weak_ptr<Node> watch = owned;
    inScene(owned);
    // From here on only the scene owns the node, so removing it really releases it.
    owned.reset();
    bool after = false;
    // Makes node() return this node instead of creating a new one.
    node_ = watch.lock().get();
    node()->runAction(Sequence::create({CallFuncN::create([&](Node* self) {
                                            self->removeFromParent();
                                            after =
                                                self->getParent() == nullptr;  // still alive here
                                        }),
                                        MoveBy::create(1, {100, 0})}));
    frames(1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(watch.expired()) << "released at the end of the frame";
    // Runs on for longer than the move would take, so any use of the released node has time to
    // happen.
    frames(60);
}

// Replacing the scene inside a call-back must not cut that call-back short, but nothing else of
// the old scene may run: neither the next part of the same sequence nor an action on another node
// due in the same frame.
TEST_F(ActionsTest, ACallBackMayReplaceTheSceneAndTheRestOfItStillRuns) {
    bool restRan = false;
    int laterCalls = 0;
    node()->runAction(Sequence::create({CallFunc::create([&] {
                                            director().replaceScene(Scene::create());
                                            restRan = true;
                                        }),
                                        CallFunc::create([&] { ++laterCalls; })}));
    // The test keeps its own reference, so this node stays silent because its scene has gone and
    // not because it was destroyed.
    auto other = Node::create();
    director().getRunningScene()->addChild(other);
    other->runAction(
        Sequence::create({DelayTime::create(0), CallFunc::create([&] { ++laterCalls; })}));
    frames(5);
    EXPECT_TRUE(restRan);
    EXPECT_EQ(laterCalls, 0)
        << "nothing of the old scene runs after the replace, not even later in that frame";
}

// Time spent paused doesn't count, whether the pause comes before the first frame or in the
// middle.
TEST_F(ActionsTest, AMoveStartedOnAPausedNodeKeepsItsFullTime) {
    node()->pause();
    node()->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(100);
    EXPECT_FLOAT_EQ(node()->getPositionX(), 0);
    node()->resume();
    // One starting frame and 15 of progress, half of the move's 30. After the second pause 15
    // frames are enough, because resuming costs no new starting frame.
    frames(16);
    EXPECT_NEAR(node()->getPositionX(), 50, kTol);
    node()->pause();
    frames(50);
    EXPECT_NEAR(node()->getPositionX(), 50, kTol);
    node()->resume();
    frames(15);
    EXPECT_NEAR(node()->getPositionX(), 100, kTol);
}

TEST_F(ActionsTest, RepeatRunsTheGivenNumberOfTimes) {
    int calls = 0;
    node()->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
    // Three rounds need only 0.75 s, so a fourth would show in the remaining frames.
    frames(200);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node()->getPositionX(), 30, kTol);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeAndNeverEnds) {
    node()->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    // One starting frame, seven full rounds of 30 and half a round: 70 + 5 = 75. If every round
    // spent a frame on starting, the node would lag by more than 2 points here.
    frames(1 + 30 * 7 + 15);
    EXPECT_NEAR(node()->getPositionX(), 75, kTol);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, SpeedScalesTheWrappedTime) {
    node()->runAction(Speed::create(RepeatForever::create(MoveBy::create(1, {100, 0})), 0.5f));
    // One second at half speed is half a round, hence 50.
    frames(61);
    EXPECT_NEAR(node()->getPositionX(), 50, kTol);
    auto fast = Speed::create(MoveBy::create(1, {0, 100}), 2);
    node()->runAction(fast);
    // At double speed the one-second move needs 30 frames of progress, and so ends on frame 31.
    frames(30);  // the first frame only starts it
    EXPECT_LT(node()->getPositionY(), 100);
    frames(1);
    EXPECT_NEAR(node()->getPositionY(), 100, kTol);
    // Only the endless move is left. Its speed wrapper never finishes either.
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u) << "the fast move is done";
}

// Pairs an ease action with the bare curve behind it, so the end of the action and the ends of the
// curve are tested from one table.
struct EaseCase {
    const char* name;
    std::function<Ptr<ActionInterval>(Ptr<ActionInterval>)> wrap;
    std::function<float(float)> curve;
};

class Eases : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Eases, EndExactlyOnTheWrappedEndValue) {
    node()->setPosition(10, 20);
    node()->runAction(GetParam().wrap(MoveTo::create(0.5f, {110, -80})));
    frames(31);
    // Compared exactly, without tolerance: however the curve swings on the way, the last frame
    // must land on the target itself.
    EXPECT_EQ(node()->getPosition(), Vec2(110, -80));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

// A curve that missed 0 or 1 would make the node jump at the start or at the end.
TEST_P(Eases, CurveStartsAtZeroAndEndsAtOne) {
    EXPECT_NEAR(GetParam().curve(0), 0, 1e-4);
    EXPECT_NEAR(GetParam().curve(1), 1, 1e-4);
}

// The rate entry has the identity as its curve, because that wrapper leaves the timing as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, Eases,
    ::testing::Values(
        EaseCase{"in", [](auto a) { return EaseIn::create(a, 2); },
                 [](float t) { return ease::in(t, 2); }},
        EaseCase{"out", [](auto a) { return EaseOut::create(a, 2); },
                 [](float t) { return ease::out(t, 2); }},
        EaseCase{"in_out", [](auto a) { return EaseInOut::create(a, 3); },
                 [](float t) { return ease::inOut(t, 3); }},
        EaseCase{"rate", [](auto a) { return EaseRateAction::create(a, 2); },
                 [](float t) { return t; }},
        EaseCase{"back_in", [](auto a) { return EaseBackIn::create(a); }, ease::backIn},
        EaseCase{"back_out", [](auto a) { return EaseBackOut::create(a); }, ease::backOut},
        EaseCase{"back_in_out", [](auto a) { return EaseBackInOut::create(a); }, ease::backInOut},
        EaseCase{"bounce_in", [](auto a) { return EaseBounceIn::create(a); }, ease::bounceIn},
        EaseCase{"bounce_out", [](auto a) { return EaseBounceOut::create(a); }, ease::bounceOut},
        EaseCase{"bounce_in_out", [](auto a) { return EaseBounceInOut::create(a); },
                 ease::bounceInOut},
        EaseCase{"elastic_in", [](auto a) { return EaseElasticIn::create(a, 1); },
                 [](float t) { return ease::elasticIn(t, 1); }},
        EaseCase{"elastic_out", [](auto a) { return EaseElasticOut::create(a, 1); },
                 [](float t) { return ease::elasticOut(t, 1); }},
        EaseCase{"elastic_in_out", [](auto a) { return EaseElasticInOut::create(a, 0.45f); },
                 [](float t) { return ease::elasticInOut(t, 0.45f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseCurves, ShapesMatchTheirNames) {
    // 0.5 squared is 0.25, while easing out takes the root: 0.25 becomes 0.5.
    EXPECT_NEAR(ease::in(0.5f, 2), 0.25f, 1e-6);
    EXPECT_NEAR(ease::out(0.25f, 2), 0.5f, 1e-6);
    EXPECT_NEAR(ease::inOut(0.5f, 2), 0.5f, 1e-6);
    EXPECT_LT(ease::backIn(0.2f), 0) << "pulls back first";
    EXPECT_GT(ease::backOut(0.8f), 1) << "overshoots";
    EXPECT_GT(ease::elasticOut(0.3f, 1), 1);
    // The bounce reaches 1 at about 0.364 and has fallen back below it by 0.5, which the next line
    // checks.
    EXPECT_NEAR(ease::bounceOut(1 / 2.75f), 1, 1e-5) << "first touch of the end";
    EXPECT_LT(ease::bounceOut(0.5f), 1);
}

TEST_F(ActionsTest, TheRateEaseKeepsTheWrappedTimings) {
    node()->runAction(EaseRateAction::create(MoveBy::create(1, {100, 0}), 2));
    // A quarter of the way in time is a quarter of the way in space. Squaring the time, as an
    // ease-in with rate 2 does, would give 6.25 instead of 25.
    frames(16);
    EXPECT_NEAR(node()->getPositionX(), 25, kTol);
}

class AnimateTest : public ActionsTest {
protected:
    // Starts on an image that isn't one of the frames, so a restored image can't be mistaken for a
    // frame.
    Sprite* sprite() {
        if (!sprite_) sprite_ = inScene(Sprite::create("start.png"));
        return sprite_;
    }
    // Three frames of 0.1 s each: 0.3 s, or 19 engine frames including the starting one.
    Animation frames3(bool restore = false) {
        return Animation{{"f0.png", "f1.png", "f2.png"}, 0.1f, restore};
    }
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, AFrameAnimationEndsOnItsLastFrame) {
    std::vector<std::string> shown;
    sprite()->runAction(Animate::create(frames3()));
    for (int i = 0; i < 25; ++i) {
        frames(1);
        // Notes an image only when it changes, so the list shows the order and would reveal a
        // frame coming back.
        if (shown.empty() || shown.back() != sprite()->imageName())
            shown.push_back(sprite()->imageName());
    }
    EXPECT_THAT(shown, ElementsAre("f0.png", "f1.png", "f2.png"));
    EXPECT_EQ(sprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoringBringsBackTheImageShownBefore) {
    sprite()->runAction(Animate::create(frames3(true)));
    // Nine frames of progress are 0.15 s, the middle of the second image.
    frames(10);
    EXPECT_EQ(sprite()->imageName(), "f1.png");
    frames(30);
    EXPECT_EQ(sprite()->imageName(), "start.png");
}

TEST_F(AnimateTest, PlayedForwardsThenBackwardsEndsOnTheFirstFrame) {
    auto forwards = Animate::create(frames3());
    sprite()->runAction(
        Sequence::create({forwards, DelayTime::create(0.5f), forwards->reverseFinite()}));
    // 0.65 s in, the sequence is in its delay and the last image has to stay up. The whole takes
    // 0.3 + 0.5 + 0.3 = 1.1 s, so 80 frames see it finished.
    frames(40);
    EXPECT_EQ(sprite()->imageName(), "f2.png");
    frames(40);
    EXPECT_EQ(sprite()->imageName(), "f0.png");
}

// An elastic ease passes progress below 0 and above 1. The index must be held to 0 and 2, or the
// lookup would reach outside the three frames.
TEST_F(AnimateTest, AnOvershootingEaseStaysWithinTheFrames) {
    auto animate = Animate::create(frames3());
    EXPECT_EQ(animate->frameIndexAt(-0.3f), 0);
    EXPECT_EQ(animate->frameIndexAt(1.4f), 2);
    sprite()->runAction(EaseElasticInOut::create(animate, 0.3f));
    for (int i = 0; i < 25; ++i) {
        frames(1);
        EXPECT_THAT(sprite()->imageName(), ::testing::AnyOf("f0.png", "f1.png", "f2.png"));
    }
    EXPECT_EQ(sprite()->imageName(), "f2.png");
}

TEST_F(AnimateTest, ATextureSwapKeepsTheContentSizeInStep) {
    // The size is registered first, since the sprite takes it over when the image is swapped in.
    textures->setSize("big.png", 200, 100);
    sprite()->runAction(Animate::create(Animation{{"big.png"}, 0.1f}));
    frames(2);
    EXPECT_EQ(sprite()->getContentSize(), Size(200, 100));
}

TEST_F(ActionsTest, InstantActionsDoTheirOneThing) {
    textures->setSize("s.png", 10, 10);
    auto* sprite = inScene(Sprite::create("s.png"));
    int data = 7;
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    // Four instant actions in a row take no time, so the single frame below carries out all of
    // them.
    sprite->runAction(Sequence::create({Hide::create(), FlipX::create(true), Place::create({5, 6}),
                                        CallFuncND::create(
                                            [&](Node* n, void* d) {
                                                seenNode = n;
                                                seenData = d;
                                            },
                                            &data)}));
    frames(1);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_EQ(seenNode, sprite);
    // The pointer is handed through untouched: the call-back gets the address and not a copy of
    // the value.
    EXPECT_EQ(seenData, &data);
    sprite->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(ActionsTest, RotateFadeJumpAndProgressReachTheirTargets) {
    node()->setRotation(350);
    node()->setOpacity(100);
    node()->runAction(Spawn::create(
        {RotateTo::create(0.5f, 10), FadeIn::create(0.5f), JumpBy::create(0.5f, {0, 0}, 20, 3)}));
    frames(6);  // a tenth of a second in: the short way round, and up in the air
    // From 350 to 10 the short way is 20 degrees up through 360, so the angle rises first. At the
    // end it must read 10 and not 370.
    EXPECT_GT(node()->getRotation(), 350);
    EXPECT_GT(node()->getOpacity(), 100);
    EXPECT_GT(node()->getPositionY(), 5);
    frames(25);
    EXPECT_FLOAT_EQ(node()->getRotation(), 10);
    EXPECT_EQ(node()->getOpacity(), 255);
    EXPECT_NEAR(node()->getPositionY(), 0, kTol);

    auto* bar = inScene(ProgressBar::create("bar.png"));
    bar->runAction(Sequence::create({DelayTime::create(0.5f), ProgressFromTo::create(1, 0, 100)}));
    // One second in, the delay has used half of it and the progress is half done. The wider
    // tolerance allows for rounding of the percentage.
    frames(61);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.5f);
    frames(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(ActionsTest, CopiesRunOnTheirOwnAndReversalsUndo) {
    auto move = Sequence::create({MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {0, 20})});
    auto* other = inScene(Node::create());
    node()->runAction(move);
    // An action keeps its own target and progress, so a second node needs a copy.
    other->runAction(move->clone());
    frames(61);
    EXPECT_EQ(node()->getPosition(), other->getPosition());
    // The reversed sequence takes the moves back from (40, 20), so the node ends where it began.
    node()->runAction(move->reverse());
    frames(61);
    EXPECT_NEAR(node()->getPositionX(), 0, kTol);
    EXPECT_NEAR(node()->getPositionY(), 0, kTol);
    // The reverse of scaling by 4 is scaling by 1/4.
    node()->runAction(ScaleBy::create(0.5f, 4)->reverse());
    frames(31);
    EXPECT_NEAR(node()->getScale(), 0.25f, kTol);
}

// Unknown tags, null pointers and actions that aren't running must be ignored without disturbing
// the rotation, which is the one action left to count.
TEST_F(ActionsTest, StoppingByTagAndBadInputDoNothingHarmful) {
    auto tagged = MoveBy::create(1, {100, 0});
    tagged->setTag(5);
    node()->runAction(tagged);
    node()->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node()->getActionByTag(5), tagged.get());
    node()->stopActionByTag(5);
    node()->stopActionByTag(99);
    node()->stopAction(nullptr);
    auto idle = MoveBy::create(1, {0, 0});
    node()->stopAction(idle.get());  // not running
    // Stopping an action that was never started has to be harmless as well.
    idle->stop();
    EXPECT_EQ(node()->runAction(nullptr), nullptr);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    frames(61);
    // The tagged move was stopped before its first frame, so the node has not moved at all.
    EXPECT_FLOAT_EQ(node()->getPositionX(), 0);
    EXPECT_NEAR(node()->getRotation(), 90, kTol);
}

TEST_F(ActionsTest, MovingANodeWithoutCleanupKeepsItsActionsGoing) {
    auto* other = inScene(Node::create());
    node()->runAction(MoveBy::create(1, {100, 0}));
    frames(31);
    // Holds the node between its two parents; without it, removal could release the last
    // reference.
    Ptr<Node> keep = node()->shared_from_this();
    // Passing false skips the cleanup that would stop the actions. The move then needs just the 30
    // frames it had left, with no fresh start.
    node()->removeFromParent(false);
    other->addChild(keep);
    frames(30);
    EXPECT_NEAR(node()->getPositionX(), 100, kTol);
}

// An action given to a node outside the scene gets no time: 20 frames are far more than its 0.1 s,
// and the node stays put.
TEST_F(ActionsTest, AnActionOnANodeThatLeftTheSceneNeverRuns) {
    auto loose = Node::create();
    inScene(loose);
    loose->removeFromParent();
    loose->runAction(MoveBy::create(0.1f, {100, 0}));
    frames(20);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    loose.reset();  // dies with its action registered: nothing dangles
    frames(2);
}

}  // namespace
