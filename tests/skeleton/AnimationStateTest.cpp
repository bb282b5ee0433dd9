/*
 * Plays the puppet's animations on the tracks of an AnimationState and checks which entry is
 * current, how far it has run and how the bones are posed. Tests set or queue entries, then move
 * time on with advance(). The expected numbers rest on "wave" and "spin" lasting one second each,
 * with "spin" turning the body 90 degrees in that time.
 */
#include "PuppetFixture.h"
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

namespace {

class Tracks : public testing::Test {
protected:
    // Advances the state and poses the skeleton, as a node does each frame.
    void advance(float dt) {
        // The order matters: tracks move to the new time, the pose is taken from them, and world
        // positions are then derived from that pose.
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    // An empty track gives "", so tests can compare names without a null check.
    std::string playing(int track = 0) const {
        const auto* current = state.current(track);
        return current ? current->name : "";
    }
    float rotation(const char* bone) const { return skeleton.findBone(bone)->rotation; }

    // Declared first because both the skeleton and the state are built from it.
    std::shared_ptr<const eng::skel::SkeletonData> data = test_support::puppetData();
    eng::skel::Skeleton skeleton{data};
    eng::skel::AnimationState state{data};
};

// 0.9 + 0.2 = 1.1 s, so "wave" ends at 1 s and the 0.1 s left over counts towards "nod".
TEST_F(Tracks, AQueuedAnimationStartsWhenTheCurrentOneEnds) {
    ASSERT_TRUE(state.setAnimation(0, "wave", false));
    ASSERT_TRUE(state.addAnimation(0, "nod", false, 0));
    advance(0.9f);
    EXPECT_EQ(playing(), "wave");
    advance(0.2f);
    EXPECT_EQ(playing(), "nod");
    EXPECT_NEAR(state.trackTime(0), 0.1f, 1e-5);
}

TEST_F(Tracks, AQueuedAnimationAfterALoopWaitsForTheLoopsEnd) {
    state.setAnimation(0, "wave", true);
    advance(0.3f);
    state.addAnimation(0, "spin", false, 0);
    // Queued 0.3 s into the loop, "spin" waits for the pass to finish at 1 s, so 1.1 s in total
    // puts it at 0.1 s.
    advance(0.6f);  // 0.9 s into the loop
    EXPECT_EQ(playing(), "wave");
    advance(0.2f);
    EXPECT_EQ(playing(), "spin");
    EXPECT_NEAR(state.trackTime(0), 0.1f, 1e-5);
}

// "wave" ends at 1 s and the delay adds 0.5, so the switch falls at 1.5 s, between the checks at
// 1.4 and 1.6.
TEST_F(Tracks, ADelayCountsFromThePreviousEnd) {
    state.setAnimation(0, "wave", false);
    state.addAnimation(0, "nod", false, 0.5f);
    advance(1.4f);
    EXPECT_EQ(playing(), "wave");
    advance(0.2f);
    EXPECT_EQ(playing(), "nod");
}

TEST_F(Tracks, AddingToAnEmptyTrackStartsAtOnce) {
    state.addAnimation(0, "spin", false, 0);
    EXPECT_EQ(playing(), "spin");
    advance(0.5f);
    EXPECT_NEAR(rotation("body"), 45, 1e-3);
}

TEST_F(Tracks, SeveralShortEntriesCanEndInOneLongFrame) {
    state.setAnimation(0, "wave", false);
    state.addAnimation(0, "spin", false, 0);
    state.addAnimation(0, "nod", false, 0);
    // One update has to pass through two entries: 1 s of "wave", 1 s of "spin", then 0.5 s of
    // "nod".
    advance(2.5f);
    EXPECT_EQ(playing(), "nod");
    EXPECT_NEAR(state.trackTime(0), 0.5f, 1e-5);
}

TEST_F(Tracks, SettingALoopedTrackReplacesItAndDropsWhatWasQueued) {
    state.setAnimation(0, "wave", true);
    state.addAnimation(0, "nod", false, 0);
    advance(0.25f);
    EXPECT_NEAR(rotation("arm"), 45, 1e-3);
    state.setAnimation(0, "spin", false);
    advance(0.5f);
    EXPECT_EQ(playing(), "spin");
    EXPECT_NEAR(rotation("body"), 45, 1e-3);
    // What only the replaced animation keyed is back at its setup value.
    EXPECT_FLOAT_EQ(rotation("arm"), 0);
    // Runs well past the end of "spin", when a leftover "nod" would have taken over.
    advance(5);
    EXPECT_EQ(playing(), "spin");  // nothing was left queued
}

TEST_F(Tracks, ClearThenSetupPoseRestoresTheSetupPose) {
    state.setAnimation(0, "spin", true);
    advance(0.5f);
    state.clearTrack(0);
    advance(0.5f);
    EXPECT_EQ(playing(), "");
    EXPECT_NEAR(rotation("body"), 45, 1e-3);  // clearing alone keeps the pose
    skeleton.setToSetupPose();
    // The setup pose resets bone values, while worldX is derived and has to be recomputed.
    skeleton.updateWorldTransform();
    EXPECT_FLOAT_EQ(rotation("body"), 0);
    EXPECT_FLOAT_EQ(skeleton.findBone("hand")->worldX, 90);
}

TEST_F(Tracks, TimeScaleHalvesProgress) {
    state.setTimeScale(0.5f);
    state.setAnimation(0, "spin", false);
    // One second at half speed is 0.5 s of track time, half of the 90-degree turn.
    advance(1);
    EXPECT_NEAR(rotation("body"), 45, 1e-3);
    EXPECT_NEAR(state.trackTime(0), 0.5f, 1e-6);
}

TEST_F(Tracks, ALastEntryThatEndedHoldsItsLastPose) {
    state.setAnimation(0, "spin", false);
    advance(3);
    EXPECT_EQ(playing(), "spin");
    EXPECT_NEAR(rotation("body"), 90, 1e-3);
}

TEST_F(Tracks, UnknownNamesAndBadTracksChangeNothing) {
    state.setAnimation(0, "wave", true);
    EXPECT_FALSE(state.setAnimation(0, "NULL", false));
    EXPECT_FALSE(state.addAnimation(0, "NULL", false, 0));
    EXPECT_FALSE(state.setAnimation(-1, "spin", false));
    // Tracks run from 0 to kMaxTracks - 1, so this is the first index past the end.
    EXPECT_FALSE(state.setAnimation(eng::skel::kMaxTracks, "spin", false));
    EXPECT_EQ(playing(), "wave");
}

// The two animations turn different bones, so both results show in one pose.
TEST_F(Tracks, TracksPlayTogetherAndClearTracksEmptiesAll) {
    state.setAnimation(0, "wave", true);
    state.setAnimation(1, "spin", true);
    advance(0.5f);
    EXPECT_NEAR(rotation("arm"), 90, 1e-3);
    EXPECT_NEAR(rotation("body"), 45, 1e-3);
    state.clearTracks();
    EXPECT_EQ(playing(0), "");
    EXPECT_EQ(playing(1), "");
}

}  // namespace
