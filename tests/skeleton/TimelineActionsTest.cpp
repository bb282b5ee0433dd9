/*
 * Runs sound and z-order actions on a node in a test scene and checks their effects at chosen
 * moments. The fixture shares one harness, which holds the scene, the sound engine and a trace,
 * and one node attached to that scene. Tests start an action, advance time in short frames, then
 * ask what is playing or where the node is.
 */
#include "Classes/SoundAction.h"
#include "Classes/ZorderChange.h"
#include "SceneHarness.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

class TimelineActions : public testing::Test {
protected:
    TimelineActions() {
        node = eng::Node::create();
        harness.scene->addChild(node);
    }
    // Playing effects are known by id, so each id is mapped back to its file name for the
    // comparison.
    bool audible(const std::string& file) const {
        for (unsigned id : harness.sound->playingEffects()) {
            if (harness.sound->effectFile(id) == file) return true;
        }
        return false;
    }
    // Frames of 0.01 s keep timing errors small; the checks still stay clear of the exact moments
    // when actions change.
    void frames(float seconds) { harness.run(seconds, 0.01f); }

    test_support::SceneHarness harness{"tests/skeleton/fixtures"};
    eng::Ptr<eng::Node> node;
};

// The sound fills the first second and the move the next half. At 1.05 s the node has covered
// about 0.05 / 0.5 of 100, so 10, and the window from 0 to 20 allows for a few frames of drift.
TEST_F(TimelineActions, ASoundActionDelaysTheNextActionAndStopsItsSoundAtItsEnd) {
    node->runAction(eng::Sequence::create(
        {SoundAction::create("stir.mp3", 1.0f), eng::MoveBy::create(0.5f, {100, 0})}));
    frames(0.05f);
    EXPECT_TRUE(audible("stir.mp3"));
    EXPECT_FALSE(harness.sound->isEffectLooped(harness.sound->playingEffects().at(0)));
    frames(0.9f);  // 0.95 s
    EXPECT_TRUE(audible("stir.mp3"));
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    frames(0.1f);  // 1.05 s
    EXPECT_FALSE(audible("stir.mp3"));
    EXPECT_GT(node->getPositionX(), 0);
    EXPECT_LT(node->getPositionX(), 20);
    frames(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(harness.sound->playedEffectFiles(), (std::vector<std::string>{"stir.mp3"}));
}

TEST_F(TimelineActions, StoppingTheNodesActionsStopsTheSoundEarly) {
    node->runAction(eng::Sequence::create(
        {SoundAction::create("stir.mp3", 2.5f), eng::MoveBy::create(0.5f, {100, 0})}));
    frames(0.5f);
    ASSERT_TRUE(audible("stir.mp3"));
    node->stopAllActions();
    EXPECT_FALSE(audible("stir.mp3"));
    // The last sound event in the trace must be a stop, so the silence comes from a stop request
    // and not from the clip running out.
    auto stops = harness.trace.events("sound");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back()["op"], "stop");
}

TEST_F(TimelineActions, LeavingTheSceneStopsTheSound) {
    node->runAction(SoundAction::create("stir.mp3", 2.5f));
    frames(0.1f);
    ASSERT_TRUE(audible("stir.mp3"));
    eng::Director::instance().replaceScene(eng::Scene::create());
    // The scene change is checked after one more frame, which gives the director its turn to swap
    // scenes.
    harness.step(0.01f);
    EXPECT_FALSE(audible("stir.mp3"));
}

TEST_F(TimelineActions, CopiesAndReversesAreSoundActionsOfTheSameFileAndLength) {
    auto action = SoundAction::create("pop.mp3", 0.75f);
    // The cast proves that clone and reverse both yield the derived type, and the pointer
    // comparison that each is a new object.
    for (const auto& copy : {action->clone(), action->reverse()}) {
        auto* sound = dynamic_cast<SoundAction*>(copy.get());
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound, action.get());
        EXPECT_EQ(sound->fileName(), "pop.mp3");
        EXPECT_FLOAT_EQ(sound->getDuration(), 0.75f);
    }
}

// The change sits at 0.5 s, between the checks at 0.4 s and 0.6 s. Children are ordered by z, so
// the node passes its sibling at 5 and becomes the last child.
TEST_F(TimelineActions, AZorderChangeInASequenceSetsTheZWhenReached) {
    auto sibling = eng::Node::create();
    harness.scene->addChild(sibling, 5);
    node->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), ZorderChange::create(7),
                                           eng::MoveBy::create(0.2f, {10, 0})}));
    frames(0.4f);
    EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_EQ(harness.scene->getChildren().back(), sibling);
    frames(0.2f);
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(harness.scene->getChildren().back(), node);  // now drawn above the sibling
    auto copy = std::dynamic_pointer_cast<ZorderChange>(ZorderChange::create(3)->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0);
}

}  // namespace
