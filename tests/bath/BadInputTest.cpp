// A touch the system takes away ends like a lift; a second finger takes over.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace bath_test {
namespace {

TEST(BathBadInput, BackgroundMidPourSendsTheBottleHomeAndStopsTheDrops) {
    BathRun run;
    run.waitForTouches();
    run.keepPouring(Bath_View::Pink, 30);
    run.wait(0.6);
    run.background();
    int drops = run.timesPlayed("color Drop.mp3");
    run.wait(3);
    run.foreground();
    run.wait(2);
    EXPECT_EQ(run.timesPlayed("color Drop.mp3"), drops);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).grab, 0);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 30);
    EXPECT_NEAR(run.designPosition(run.layout().pink).x, BathLayout::kPinkHome.x, 0.01);
    EXPECT_NEAR(run.layout().pink->getRotation(), 0, 0.01);
    EXPECT_EQ(run.level().heldTool(), Bath_View::Tool::None);
}

TEST(BathBadInput, CancelledStrokesStopTheirSounds) {
    struct Case {
        const char* sound;
        eng::Vec2 down;
        eng::Vec2 move;
    };
    BathRun probe;  // for the tools' places
    probe.waitForTouches();
    eng::Vec2 sponge = probe.centre(probe.layout().sponge);
    eng::Vec2 soap = probe.centre(probe.layout().soap);
    eng::Vec2 bubble = probe.shownAt(probe.level().boneSprites().soapBubble(0));
    for (const Case& c :
         {Case{"shower.mp3", {120, 500}, {300, 480}}, Case{"sponge scrub.mp3", sponge, {280, 200}},
          Case{"soap rub.mp3", soap, {bubble.x + 4, bubble.y - 4}}}) {
        SCOPED_TRACE(c.sound);
        BathRun run;
        run.waitForTouches();
        run.down(c.down.x, c.down.y);
        run.moveTo(c.move);
        run.moveTo(c.move);
        std::vector<unsigned> ids = run.playIds(c.sound);
        ASSERT_EQ(ids.size(), 1u);
        run.cancel(c.move.x, c.move.y);
        EXPECT_TRUE(run.stopped(ids[0]));
        EXPECT_EQ(run.level().heldTool(), Bath_View::Tool::None);
    }
}

// Every tool a child can carry, cut off by the app leaving the foreground in
// the middle of its drag: it goes home, nothing stays held or sounding, and the
// same tool picks up and works again.
TEST(BathBadInput, EveryToolCutOffMidDragGoesHomeAndWorksAgain) {
    struct Case {
        const char* tool;
        eng::Sprite* BathLayout::*sprite;
        eng::Vec2 home;
        eng::Vec2 over;  // where the drag goes
        std::function<int(const Bath_View&)> grab;
        std::function<int(const Bath_View&)> progress;  // a count that must survive
    };
    const Case cases[] = {
        {"shampoo",
         &BathLayout::shampoo,
         BathLayout::kShampooHome,
         {300, 300},
         [](const Bath_View& v) { return v.grabs().shampoo; },
         nullptr},  // no count: it is placed or not
        {"green",
         &BathLayout::green,
         BathLayout::kGreenHome,
         {300, 350},
         [](const Bath_View& v) { return v.bottle(Bath_View::Green).grab; },
         [](const Bath_View& v) { return v.bottle(Bath_View::Green).pours; }},
        {"sponge",
         &BathLayout::sponge,
         BathLayout::kSpongeHome,
         {280, 200},
         [](const Bath_View& v) { return v.grabs().sponge; },
         [](const Bath_View& v) { return v.leftLeg().scrubs; }},
        {"towel",
         &BathLayout::towel,
         BathLayout::kTowelHome,
         {0, 0},
         [](const Bath_View& v) { return v.grabs().towel; },
         [](const Bath_View& v) { return v.counters().towelWipe; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        BathRun run;
        run.waitForTouches();
        const bool towel = c.sprite == &BathLayout::towel;
        if (towel) {
            run.showerFace(20);
            run.waitUntil([&run] { return run.level().towelEnabled(); }, 3, "the towel comes on");
        }
        eng::Sprite* tool = run.layout().*c.sprite;
        eng::Vec2 over = c.over;
        if (towel) {
            eng::Vec2 face = run.shownAt(run.level().boneSprites().faceDrops());
            over = {face.x, face.y - 100};
        }
        run.hold(tool);
        ASSERT_EQ(c.grab(run.level()), 1);
        run.rub(over, 3);
        const int progress = c.progress ? c.progress(run.level()) : 1;
        ASSERT_GT(progress, 0) << "the drag did not reach its target";
        ASSERT_GT(run.designPosition(tool).distance(c.home), 20) << "the tool did not move";
        run.background();
        const int towelSounds = run.timesPlayed("towel drag.mp3");
        run.wait(2);
        run.foreground();
        run.wait(1);
        EXPECT_EQ(c.grab(run.level()), 0);
        EXPECT_EQ(run.level().heldTool(), Bath_View::Tool::None);
        EXPECT_NEAR(run.designPosition(tool).x, c.home.x, 0.01);
        EXPECT_NEAR(run.designPosition(tool).y, c.home.y, 0.01);
        EXPECT_EQ(run.timesPlayed("towel drag.mp3"), towelSounds) << "the towel sound ran on";
        if (c.progress) {
            EXPECT_EQ(c.progress(run.level()), progress) << "the count was lost";
        }
        // The same tool works again.
        run.waitForTouches();
        run.hold(tool);
        EXPECT_EQ(c.grab(run.level()), 1);
        run.rub(over, 3);
        if (c.progress) {
            EXPECT_GT(c.progress(run.level()), progress);
        }
        EXPECT_GT(run.designPosition(tool).distance(c.home), 20);
        run.lift();
    }
}

// While the first finger pours, a second one does something that locks
// touches; the lock swallows both lifts, yet the bottle must not stay up
// dripping on its own once the lock ends.
TEST(BathBadInput, ALockThatSwallowsTheLiftsLeavesNoBottlePouring) {
    struct Case {
        const char* what;
        std::function<void(BathRun&)> secondFinger;  // ends with touches locked
    };
    auto tapWithSecondFinger = [](eng::Sprite* BathLayout::*tap) {
        return [tap](BathRun& run) {
            const eng::Vec2 at = run.centre(run.layout().*tap);
            run.down(at.x, at.y, 1);
            run.up(at.x, at.y, 1);
        };
    };
    const Case cases[] = {
        {"the cold tap", tapWithSecondFinger(&BathLayout::coldTap)},
        {"the hot tap", tapWithSecondFinger(&BathLayout::hotTap)},
        {"the shampoo placed",
         [](BathRun& run) {
             run.hold(run.layout().shampoo, 1);
             run.moveTo({500, 600}, 1);
             ASSERT_EQ(run.level().grabs().shampoo, 2) << "not placed";
             run.lift(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BathRun run;
        run.waitForTouches();
        run.keepPouring(Bath_View::Pink, 10);
        c.secondFinger(run);
        ASSERT_FALSE(run.touchesOn());
        run.lift(0);  // lost to the lock
        run.waitForTouches();
        run.wait(0.1);
        const int drops = run.timesPlayed("color Drop.mp3");
        run.wait(5);
        EXPECT_EQ(run.timesPlayed("color Drop.mp3"), drops) << "the drops ran on";
        EXPECT_EQ(run.level().bottle(Bath_View::Pink).grab, 0);
        EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 10);
        EXPECT_NEAR(run.designPosition(run.layout().pink).x, BathLayout::kPinkHome.x, 0.01);
        run.keepPouring(Bath_View::Pink, 5);
        EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 15);
        run.lift();
    }
}

// A finger still down when the lock ends keeps its tool, and its lift lets go.
TEST(BathBadInput, AFingerStillDownWhenTheLockEndsKeepsItsBottle) {
    BathRun run;
    run.waitForTouches();
    run.keepPouring(Bath_View::Pink, 10);
    const eng::Vec2 cold = run.centre(run.layout().coldTap);
    run.down(cold.x, cold.y, 1);
    run.up(cold.x, cold.y, 1);
    run.waitForTouches();
    run.wait(0.5);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).grab, 1);
    run.rub({300, 350}, 5);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 15);
    run.lift();
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).grab, 0);
}

TEST(BathBadInput, SecondFingerTakesTheToolAndEitherLiftReleasesBoth) {
    BathRun run;
    run.waitForTouches();
    run.hold(run.layout().pink, 0);
    run.hold(run.layout().sponge, 1);
    EXPECT_EQ(run.level().heldTool(), Bath_View::Tool::Sponge);
    run.moveTo({300, 350}, 1);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).pours, 0) << "the first finger's tool poured";
    run.lift(0);
    EXPECT_EQ(run.level().bottle(Bath_View::Pink).grab, 0);
    EXPECT_EQ(run.level().grabs().sponge, 0);
    EXPECT_EQ(run.level().heldTool(), Bath_View::Tool::None);
    run.waitForTouches();
    // The other finger moves nothing now.
    run.moveTo({280, 200}, 1);
    EXPECT_NEAR(run.designPosition(run.layout().sponge).x, BathLayout::kSpongeHome.x, 0.01);
    EXPECT_NEAR(run.designPosition(run.layout().pink).x, BathLayout::kPinkHome.x, 0.01);
    run.lift(1);
}

}  // namespace
}  // namespace bath_test
