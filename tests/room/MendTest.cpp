// Faults this level guards against: an early category tap, a cry that dropped a
// pending change or came in the middle of play, two cycles at once after a clap,
// and walls or floor covers left over the room.
#include "tests/room/RoomRun.h"

#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace room_test;

constexpr eng::Vec2 kWall{300, 650};

// The tap comes at 0.5 s, ahead of the timer that opens the bed at 1 s. The checks are repeated at
// 1.5 s, when that timer's moment has passed.
TEST(RoomMends, ACategoryTapInTheFirstSecondLeavesTheTimerNothingToOpen) {
    RoomRun run(8);
    room_decoration& level = run.level();
    run.wait(0.5);
    // The numbers are queued before the tap because opening a category draws them. Draws 0 to 3
    // become 1 to 4.
    run.forceRandom({0, 1, 2, 3});
    run.tapOn(level.categoryButton(2));
    EXPECT_EQ(level.openCategory(), 2);
    EXPECT_EQ(level.likedNumbers(), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(level.strip(2)->isVisible());

    run.wait(1);
    EXPECT_EQ(level.openCategory(), 2);
    // Unchanged numbers show that no second opening took place, since each opening draws four new
    // ones.
    EXPECT_EQ(level.likedNumbers(), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(plays(run, "choose the bed for baby .mp3"), 0);
    EXPECT_FALSE(level.strip(1)->isVisible());
    EXPECT_EQ(plays(run, "let's choose the cup board for baby .mp3"), 1);

    // The bed's button works like any other now.
    run.tapOn(level.categoryButton(1));
    EXPECT_EQ(level.openCategory(), 1);
    EXPECT_EQ(plays(run, "choose the bed for baby .mp3"), 1);
}

TEST(RoomMends, ACategoryTapBeforeTheStripsExistDoesNothing) {
    RoomRun run(8);
    room_decoration& level = run.level();
    // The tap must come before any wait: one frame later the strip would exist and the tap would
    // open it.
    ASSERT_EQ(level.strip(3), nullptr) << "the strips come a frame after the build";
    run.tapOn(level.categoryButton(3));
    EXPECT_EQ(level.openCategory(), 0);
    EXPECT_EQ(plays(run, "let's choose a lamp for baby .mp3"), 0);
    // The ignored tap must not use up the opening timer, so the bed still opens by itself at 1 s.
    run.wait(1.1);
    EXPECT_EQ(level.openCategory(), 1);
    EXPECT_FALSE(level.strip(3)->isVisible());
}

// The cry stops the baby's cycle only: a change pending at that moment still lands.
TEST(RoomMends, TheLongCryLeavesAPendingChange) {
    RoomRun run(8);
    room_decoration& level = run.level();
    waitForBedStrip(run);
    tapThumbnail(run, 203);
    // Calling the two idle steps by hand brings the cry into the half second between the thumbnail
    // tap and its change. Played out in game time, the cry comes only after about 52 s.
    level.p8_idle_expression();  // the sad face arms the long idle
    ASSERT_FALSE(level.cycle().woken);
    level.p8_long_idle();
    EXPECT_TRUE(level.cryingBaby()->isVisible());
    // Both blink steps must be gone while change_item stays. Unscheduling everything on the level
    // would satisfy the first two checks and fail the third.
    EXPECT_FALSE(level.isScheduled(&room_decoration::p8_idle_blink_expression));
    EXPECT_FALSE(level.isScheduled(&room_decoration::p8_happy_blink_expression));
    EXPECT_TRUE(level.isScheduled(&room_decoration::change_item));
    run.wait(0.6);
    EXPECT_EQ(changes(run), 1);
    // Tag 203 carries item 3, hence the picture ending in 3.
    EXPECT_EQ(level.roomObject(1)->imageName(), "phase8_bedFront3.png");
}

// A long idle armed while the child was already playing never cries.
TEST(RoomMends, NoCryWhileTheChildPlays) {
    struct Case {
        const char* what;
        std::function<void(RoomRun&)> play;
    };
    const Case cases[] = {
        {"a thumbnail held through the first sad face and lifted",
         [](RoomRun& run) {
             waitForBedStrip(run);
             const eng::Vec2 at = thumbnailCentre(run, 201);
             run.down(at.x, at.y);
             // The target is a moment in game time, so the time already spent is subtracted. The
             // finger goes down near 2.1 s and stays down until 27 s, across the first sad face.
             run.wait(27 - run.now());
             run.up(at.x, at.y);
         }},
        {"a touch 0.2 s before the cry",
         [](RoomRun& run) {
             run.wait(52 - run.now());
             run.tap(kWall.x, kWall.y);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(8);
        c.play(run);
        // An untouched baby cries at about 52.2 s, so at 53 s a cry would already be in the trace.
        run.wait(53 - run.now());
        EXPECT_EQ(plays(run, "crying ani.mp3"), 0);
        EXPECT_FALSE(run.level().cryingBaby()->isVisible());
        EXPECT_FALSE(run.level().cycle().longIdleArmed);
    }
}

// After a clap the sad face starts the sad cycle afresh, stopping the happy one.
TEST(RoomMends, AClapLeavesTheSadModeSoTheNextSadFaceStopsTheHappyCycle) {
    RoomRun run(8);
    room_decoration& level = run.level();
    waitForBedStrip(run);
    const eng::Vec2 at = thumbnailCentre(run, 201);
    run.down(at.x, at.y);
    run.wait(27 - run.now());
    ASSERT_TRUE(level.cycle().sadMode) << "sad while the finger was held";
    run.up(at.x, at.y);
    // The change lands about 0.5 s after the finger lifts, so at 28 s the clap has begun and the
    // sad mode must be over.
    run.wait(1);
    EXPECT_FALSE(level.cycle().sadMode) << "the clap ends the sad mode";

    run.wait(48 - run.now());
    // The search starts at 28 s to skip the first sad face. The change landed near 27.5 s, so the
    // next one is due near 47.5 s, inside the wait until 48 s. Finding none gives -1, which fails
    // the check below.
    const double sad = firstTime(run, "anim", "set", "Sad_idle 2", 28);
    ASSERT_GT(sad, 47) << "the sad face 20 s after the change";
    // Four seconds give a happy cycle that was still running time to show one of its animations.
    run.wait(4);
    for (const char* happy : {"happy_idle", "happy_idle_eyeblink", "eyeball_rotation_happy"}) {
        // A negative time means the animation was not set from the sad face onwards. One set in
        // the same frame as the sad face would count too.
        EXPECT_LT(firstTime(run, "anim", "set", happy, sad), 0) << happy;
    }
    EXPECT_TRUE(level.cycle().sadMode);
}

TEST(RoomMends, WhatGrowsOverTheRoomIsGoneOnceTheChangeLands) {
    struct Case {
        const char* what;
        std::function<void(RoomRun&)> play;
        const char* floor;
        const char* wall;
    };
    const Case cases[] = {
        {"a floor change",
         [](RoomRun& run) {
             openCategory(run, 4);
             tapThumbnail(run, 503);
             // At 0.25 s the cover is about halfway to the landing at 0.5 s. The wide bounds on
             // its scale leave room for frame timing.
             run.wait(0.25);
             const float half = run.level().floorCover()->getScaleX();
             EXPECT_GT(half, 0.2f);
             EXPECT_LT(half, 0.8f);
             EXPECT_EQ(run.level().floorCover()->imageName(), "phase8_Floor3.png");
         },
         "phase8_Floor3.png", "phase8_ipad_Wall1.png"},
        {"a wall change",
         [](RoomRun& run) {
             openCategory(run, 5);
             tapThumbnail(run, 602);
             run.wait(0.25);
             // The room's own wall still shows the old picture at this point, so the single match
             // is the node growing over it.
             ASSERT_EQ(run.nodesShowing("phase8_ipad_Wall2.png").size(), 1u) << "growing";
         },
         "phase8_Floor1.png", "phase8_ipad_Wall2.png"},
        {"two wall taps within 0.5 s",
         [](RoomRun& run) {
             openCategory(run, 5);
             tapThumbnail(run, 602);
             run.wait(0.2);
             // The first wall is still pending after 0.2 s. The second tap replaces it, so one
             // change lands and it is the third wall.
             tapThumbnail(run, 603);
         },
         "phase8_Floor1.png", "phase8_ipad_Wall3.png"},
        {"a floor tap, then a wall tap within 0.5 s",
         [](RoomRun& run) {
             // The wall category is opened first so that its strip has already slid in. Later it
             // is reopened with a bare tap, and its thumbnail can be hit at once. Going through
             // openCategory there would wait 1.1 s and let the floor change land.
             openCategory(run, 5);
             openCategory(run, 4);
             tapThumbnail(run, 503);
             run.tapOn(run.level().categoryButton(5));
             tapThumbnail(run, 602);
         },
         "phase8_Floor1.png", "phase8_ipad_Wall2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(8);
        waitForBedStrip(run);
        c.play(run);
        run.wait(0.7);
        room_decoration& level = run.level();
        // Where two taps came close together, only the last one may land. The floor tap followed
        // by a wall tap therefore leaves the first floor in place.
        EXPECT_EQ(changes(run), 1);
        EXPECT_EQ(level.roomObject(4)->imageName(), c.floor);
        EXPECT_EQ(level.roomObject(5)->imageName(), c.wall);
        // The cover node stays in the scene after a change, and a horizontal scale of 0 is what
        // hides it.
        EXPECT_EQ(level.floorCover()->getScaleX(), 0);
        // All ten pictures are searched, not just the expected one, so a grown wall left from a
        // replaced tap is found as well. The room's own wall is the one node allowed to show any
        // of them.
        for (int n = 1; n <= 10; ++n) {
            const std::string wall = "phase8_ipad_Wall" + std::to_string(n) + ".png";
            for (eng::Node* shown : run.nodesShowing(wall)) {
                EXPECT_EQ(shown, level.roomObject(5)) << "a grown " << wall << " is left";
            }
        }
    }
}

}  // namespace
