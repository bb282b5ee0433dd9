// A touch the system takes away ends like a lift; a second finger takes over.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

// Going to the background in the middle of a pour must act like a lift: the bottle is home,
// upright and no longer held. The 30 pours already made still count.
TEST(BathBadInput, BackgroundMidPourSendsTheBottleHomeAndStopsTheDrops) {
    BathRun run;
    run.waitForTouches();
    run.keepPouring(Bath_View::Pink, 30);
    run.wait(0.6);
    run.background();
    // Counted only after the switch to the background, so drops up to that moment are allowed and
    // a single later one fails the test.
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
    // Each case below starts a run of its own, so the places are read beforehand from a separate
    // one and kept as plain points.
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
        // The stroke has made two moves to the same point by now, and the sound must have started
        // exactly once. The assertion also guards the ids[0] below.
        std::vector<unsigned> ids = run.playIds(c.sound);
        ASSERT_EQ(ids.size(), 1u);
        run.cancel(c.move.x, c.move.y);
        EXPECT_TRUE(run.stopped(ids[0]));
        EXPECT_EQ(run.level().heldTool(), Bath_View::Tool::None);
    }
}

// The sponge taken by the second finger replaces the bottle as the held tool, so moving that
// finger over the tub must pour nothing. Lifting the first finger then lets go of both tools,
// although the second finger is still down.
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
    // Finger 1 has been down since it took the sponge, so its touch is ended here.
    run.lift(1);
}

}  // namespace
}  // namespace bath_test
