// Which thumbnail touches change the room: the band, the last tag, hidden
// strips, drags, second fingers and cancelled touches.
#include "tests/room/RoomRun.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace room_test;

// Read afresh on each call, because every scroll of the strip moves the box.
eng::Rect box(const RoomRun& run, int tag) {
    return RoomRun::worldBox(thumbnail(run, tag));
}

// Drags the open strip sideways by dx, in strokes that start in a gap between two
// thumbnails (so the drags themselves change nothing) and stay on the screen.
void scrollStrip(RoomRun& run, int c, float dx) {
    const RoomCategory& cat = roomCategory(c);
    while (dx != 0) {
        // A long way is cut into strokes of at most 200: -900 becomes four of -200 and one of
        // -100. The last stroke equals what is left, so dx ends at exactly 0 and the loop stops.
        const float stroke = std::clamp(dx, -200.0f, 200.0f);
        bool stroked = false;
        for (int k = 1; k < cat.thumbnailCount() && !stroked; ++k) {
            const eng::Rect left = box(run, cat.tagOf(k)), right = box(run, cat.tagOf(k + 1));
            const eng::Vec2 gap{(left.maxX() + right.minX()) / 2, left.midY()};
            // The stroke must start at x 100 to 680, inside the band, and end at 10 to 680, on the
            // screen. With a stroke of -200 a gap at 250 ends at 50 and is used; one at 150 would
            // end at -50 and is passed over.
            if (gap.x + stroke < 10 || gap.x + stroke > 680 || gap.x < 100 || gap.x > 680) continue;
            run.drag(gap, {gap.x + stroke, gap.y}, 0.3f);
            stroked = true;
        }
        // A fatal assertion leaves only this helper; the calling test case carries on from there.
        ASSERT_TRUE(stroked) << "no gap to drag the strip from";
        dx -= stroke;
    }
}

// Moves the strip so that the thumbnail's left edge lands at design x.
void scrollLeftEdgeTo(RoomRun& run, int tag, float x) {
    // Works on category 1 only, so the tag must be one of the bed strip's. A left edge at 300 sent
    // to 80 gives dx = -220, drawn as strokes of -200 and -20.
    scrollStrip(run, 1, x - box(run, tag).minX());
}

void tapInside(RoomRun& run, int tag, eng::Vec2 at) {
    // Proves that the finger really is on the thumbnail, so a case that expects no change cannot
    // pass just because the tap missed.
    ASSERT_TRUE(box(run, tag).containsPoint(at)) << "the point is on thumbnail " << tag;
    run.tap(at.x, at.y);
}

// A point in the band that the bed strip's first thumbnail covers and no toy thumbnail does.
eng::Vec2 pointOnlyTheBedStripCovers(const RoomRun& run) {
    const eng::Rect bed = box(run, roomCategory(1).tagOf(1));
    for (float x = bed.minX(); x <= bed.maxX(); x += 1) {
        const eng::Vec2 p{x, bed.midY()};
        // Points on or beyond the band's edges are left out, since a tap there would change
        // nothing whichever strip was shown.
        if (p.x <= kThumbnailBandLeft || p.x >= kThumbnailBandRight) continue;
        bool onToy = false;
        for (int k = 1; k <= roomCategory(7).thumbnailCount(); ++k)
            onToy = onToy || box(run, roomCategory(7).tagOf(k)).containsPoint(p);
        if (!onToy) return p;
    }
    // ASSERT macros need a void function, so this records the failure and returns a zero point
    // instead.
    ADD_FAILURE() << "the toy strip covers the whole first bed thumbnail";
    return {};
}

TEST(RoomThumbnails, OnlyTapsInTheBandOnTheShownStripWithANewTagChangeTheRoom) {
    struct Case {
        const char* what;
        // Gets a new run that already shows the bed strip, and makes only the touches; the loop
        // below does the waiting and checking.
        std::function<void(RoomRun&)> play;
        int changes;
        const char* bed;  // the bed's image afterwards
    };
    const Case cases[] = {
        {"a tap on a thumbnail", [](RoomRun& run) { tapThumbnail(run, 203); }, 1,
         "phase8_bedFront3.png"},
        {"the same tag twice",
         [](RoomRun& run) {
             tapThumbnail(run, 201);
             // The first change has landed by the end of this second, so the second tap is turned
             // down for its tag and not for a change still under way.
             run.wait(1);
             tapThumbnail(run, 201);
         },
         1, "phase8_bedFront1.png"},
        {"the same tag again after a category switch",
         [](RoomRun& run) {
             tapThumbnail(run, 201);
             run.wait(1);
             // The strip is hidden and shown again between the two taps, yet the last tag is
             // remembered and the count stays at 1.
             openCategory(run, 2);
             run.tapOn(run.level().categoryButton(1));
             tapThumbnail(run, 201);
         },
         1, "phase8_bedFront1.png"},
        {"another tag after the first",
         [](RoomRun& run) {
             tapThumbnail(run, 201);
             run.wait(1);
             tapThumbnail(run, 204);
         },
         2, "phase8_bedFront4.png"},
        {"a thumbnail scrolled under the left edge (x < 92)",
         [](RoomRun& run) {
             scrollLeftEdgeTo(run, 201, 80);
             // The thumbnail starts at 80, so x = 86 is on it but left of the band's edge at 92.
             tapInside(run, 201, {86, box(run, 201).midY()});
         },
         0, "phase8_bedFront0.png"},
        {"a thumbnail scrolled past the right edge (x > 694)",
         [](RoomRun& run) {
             scrollLeftEdgeTo(run, 205, 690);
             // The thumbnail starts at 690, so x = 700 is on it but right of the band's edge at
             // 694.
             tapInside(run, 205, {700, box(run, 205).midY()});
         },
         0, "phase8_bedFront0.png"},
        {"a thumbnail scrolled into the band",
         [](RoomRun& run) {
             scrollLeftEdgeTo(run, 208, 300);
             tapThumbnail(run, 208);
         },
         1, "phase8_bedFront8.png"},
        {"the last thumbnail scrolled fully in",
         [](RoomRun& run) {
             scrollStrip(run, 1, -900);
             tapThumbnail(run, 210);
         },
         1, "phase8_bedFront10.png"},
        {"a point only the hidden bed strip covers",
         [](RoomRun& run) {
             openCategory(run, 7);
             // The hidden strip's thumbnails still have boxes, so a point can be found that lies
             // on a bed thumbnail and on no toy.
             const eng::Vec2 p = pointOnlyTheBedStripCovers(run);
             run.tap(p.x, p.y);
         },
         0, "phase8_bedFront0.png"},
        {"a strip drag ending on the thumbnail it started on",
         [](RoomRun& run) {
             const eng::Vec2 at = thumbnailCentre(run, 202);
             // The strip follows the finger 40 to the left, so the release is still over thumbnail
             // 202 and counts as a tap on it.
             run.drag(at, {at.x - 40, at.y}, 0.3f);
         },
         1, "phase8_bedFront2.png"},
        {"a held thumbnail whose strip a second finger hides",
         [](RoomRun& run) {
             const eng::Vec2 at = thumbnailCentre(run, 202);
             const eng::Vec2 cupboard = RoomRun::designCentre(run.level().categoryButton(2));
             // The order matters: finger 0 is still down while finger 1 opens category 2, so its
             // release comes when the bed strip is already hidden.
             run.down(at.x, at.y, 0);
             run.down(cupboard.x, cupboard.y, 1);
             run.up(cupboard.x, cupboard.y, 1);
             run.up(at.x, at.y, 0);
         },
         0, "phase8_bedFront0.png"},
        {"a held thumbnail whose touch the system cancels",
         [](RoomRun& run) {
             const eng::Vec2 at = thumbnailCentre(run, 202);
             run.down(at.x, at.y);
             // Going to the background cancels the held touch; no release is sent, and coming back
             // must not make up for it.
             run.background();
             run.foreground();
         },
         0, "phase8_bedFront0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, so no last tag, scroll position or change count carries over
        // from the one before.
        RoomRun run(8);
        waitForBedStrip(run);
        c.play(run);
        // Long enough for a change to land 0.5 s after the tap, and for an unwanted one to show
        // up.
        run.wait(1);
        EXPECT_EQ(changes(run), c.changes);
        EXPECT_EQ(run.level().roomObject(1)->imageName(), c.bed);
    }
}

// The tap on a thumbnail flies a copy of the new bed from the finger to the bed;
// it shrinks and leaves once there, and the bed takes the new picture.
TEST(RoomThumbnails, AFlyingCopyLandsOnTheBedAndLeaves) {
    RoomRun run(8);
    waitForBedStrip(run);
    tapThumbnail(run, 204);
    // Straight after the tap only the flying copy shows the new picture; the bed keeps its old one
    // until the copy lands.
    ASSERT_EQ(run.nodesShowing("phase8_bedFront4.png").size(), 1u);
    run.wait(0.2);
    EXPECT_EQ(run.level().roomObject(1)->imageName(), "phase8_bedFront0.png");
    // The 0.2 s already waited and this limit of 0.4 s allow 0.6 s in all for a flight of 0.5 s.
    run.waitUntil([&] { return run.level().roomObject(1)->imageName() != "phase8_bedFront0.png"; },
                  0.4, "the change");
    EXPECT_NEAR(run.now() - firstTime(run, "sound", "play", "tap button.mp3"), 0.5, 0.02);
    auto shown = run.nodesShowing("phase8_bedFront4.png");
    ASSERT_EQ(shown.size(), 2u) << "the bed and its copy, just landed";
    // The order of the two nodes is not relied on: the copy is whichever one is not the bed.
    const eng::Vec2 landed =
        RoomRun::designPosition(shown[0] == run.level().roomObject(1) ? shown[1] : shown[0]);
    EXPECT_NEAR(landed.x, 84, 1);
    EXPECT_NEAR(landed.y, 424, 1);
    run.wait(0.2);
    EXPECT_EQ(run.nodesShowing("phase8_bedFront4.png"),
              std::vector<eng::Node*>{run.level().roomObject(1)});
    EXPECT_EQ(plays(run, "1. sparkle for bedFront.mp3"), 1);
    EXPECT_EQ(plays(run, "tap button.mp3"), 1);
}

// The app going to the background while a change is pending: the change lands
// once the app is back, not while it is away.
TEST(RoomThumbnails, APendingChangeLandsAfterTheAppReturns) {
    RoomRun run(8);
    waitForBedStrip(run);
    tapThumbnail(run, 203);
    run.background();
    // Twice the 0.5 s a change needs, so a change that went on running in the background would be
    // counted here.
    run.wait(1);
    EXPECT_EQ(changes(run), 0);
    run.foreground();
    // Enough for a whole flight of 0.5 s, however much of it had passed before the app went away.
    run.wait(0.6);
    EXPECT_EQ(changes(run), 1);
    EXPECT_EQ(run.level().roomObject(1)->imageName(), "phase8_bedFront3.png");
}

}  // namespace
