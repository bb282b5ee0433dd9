// Faults of the level as first described, each mended and kept mended.
#include "tests/bath/BathRun.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bath_test {
namespace {

// The towel is compared with the face drops where the child sees both.
TEST(BathMends, TowelWipesTheDropsOnScreenAtEveryWindowShape) {
    for (eng::Size window : {eng::Size{720, 1280}, eng::Size{768, 1024}}) {
        SCOPED_TRACE(window.width);
        BathRun run({.window = window});
        run.waitForTouches();
        run.showerFace(20);
        run.wait(1.3);
        ASSERT_TRUE(run.level().towelEnabled());
        BoneSprite* drops = run.level().boneSprites().faceDrops();
        eng::Rect inSkeleton = drops->boundingBox();
        eng::Rect onScreen = run.shownBox(drops);
        ASSERT_FALSE(inSkeleton.intersectsRect(onScreen)) << "the two spaces agree here";

        // Laid over the skeleton-space box, the towel wipes nothing.
        run.hold(run.layout().towel);
        eng::Vec2 off = run.design({inSkeleton.midX(), inSkeleton.midY()});
        run.rub({off.x, off.y - 100}, 5);
        ASSERT_TRUE(run.worldBox(run.layout().towel).intersectsRect(inSkeleton));
        EXPECT_EQ(run.level().counters().towelWipe, 0);
        // Laid on the wet face the child sees, it wipes.
        eng::Vec2 face = run.shownAt(drops);
        run.rub({face.x, face.y - 100}, 6);
        EXPECT_TRUE(run.worldBox(run.layout().towel).intersectsRect(onScreen));
        EXPECT_EQ(run.level().counters().towelWipe, 5);
        run.lift();
    }
}

// The soap rinse's celebration stopped the shower sound and cancelled the only
// timer that let it play again.
TEST(BathMends, ShowerKeepsItsSoundAfterTheSoapRinse) {
    BathRun run;
    run.waitForTouches();
    run.soapAll();
    run.down(120, 500);
    run.rub({300, 480}, 50);
    ASSERT_TRUE(run.level().marks().soapRinsed);
    // Keep showering through the celebration 2 s later, and two seconds more.
    run.rub({300, 480}, 240);
    double celebrated = -1;
    for (const eng::Json& e : run.events("particle")) {
        if (e.value("file", "") == "Bath_Tool_completed.plist" &&
            std::abs(e["x"].get<double>() - 410 * eng::fx()) < 0.5) {
            celebrated = e["t"].get<double>();
        }
    }
    ASSERT_GT(celebrated, 0) << "no rinse celebration";
    int stoppedThen = 0, playedLater = 0;
    for (const eng::Json& e : run.events("sound")) {
        if (e.value("file", "") == "shower.mp3" && e["op"] == "play") {
            playedLater += e["t"].get<double>() >= celebrated;
        }
        if (e["op"] == "stop" && e["t"].get<double>() == celebrated) ++stoppedThen;
    }
    EXPECT_GT(stoppedThen, 0) << "the celebration leaves the shower sound on";
    // Once as the sound was stopped, and again a second later.
    EXPECT_GE(playedLater, 2) << "the shower went silent";

    std::vector<unsigned> after = run.playIds("shower.mp3");
    EXPECT_FALSE(run.stopped(after.back()));
    run.lift();
    EXPECT_TRUE(run.stopped(after.back()));
}

// A leg let go while its scrub sound's gate was closed scrubbed silently for ever.
TEST(BathMends, LegLetGoRightAfterItsScrubSoundSoundsOnTheNextScrub) {
    struct Case {
        const char* leg;
        eng::Vec2 finger;
    };
    for (const Case& c : {Case{"left", {280, 200}}, Case{"right", {540, 200}}}) {
        SCOPED_TRACE(c.leg);
        BathRun run;
        run.waitForTouches();
        run.hold(run.layout().sponge);
        run.rub(c.finger, 1);
        ASSERT_EQ(run.timesPlayed("sponge scrub.mp3"), 1);
        run.wait(0.1);
        run.lift();
        run.waitForTouches();
        run.hold(run.layout().sponge);
        run.rub(c.finger, 1);
        EXPECT_EQ(run.timesPlayed("sponge scrub.mp3"), 2);
        // Within one scrub the sound keeps its half-second rate.
        run.rub(c.finger, 10);
        EXPECT_EQ(run.timesPlayed("sponge scrub.mp3"), 2);
        run.lift();
    }
}

// Completion used to let the cold tap open beside the running hot water and
// block the hot tap, leaving the scalded baby crying.
TEST(BathMends, CompletionWithHotWaterOnKeepsTheTapsExclusive) {
    BathRun run;
    run.waitForTouches();
    for (Task t :
         {Task::Pink, Task::Legs, Task::Soap, Task::SoapRinse, Task::Shampoo, Task::Towel}) {
        run.doTask(t);
    }
    run.tapHot();
    run.tapNowhere();
    run.wait(1.5);
    ASSERT_EQ(run.nodesShowing("Full_Screen_Particle.plist").size(), 1u);
    ASSERT_TRUE(run.level().taps().hotRunning);

    run.tapOn(run.layout().coldTap);
    run.wait(0.7);
    EXPECT_EQ(run.timesPlayed("Tap_On.mp3"), 1) << "the cold tap opened beside the hot water";
    EXPECT_EQ(run.layout().coldTap->getOpacity(), 150);
    std::vector<unsigned> cries = run.playIds("crying ani.mp3");
    ASSERT_FALSE(cries.empty());
    run.waitForTouches();
    run.tapOn(run.layout().hotTap);
    EXPECT_EQ(run.timesPlayed("Tap_Off.mp3"), 1);
    EXPECT_FALSE(run.level().taps().hotRunning);
    EXPECT_TRUE(run.stopped(cries.back()));
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "hot_water_3");
}

}  // namespace
}  // namespace bath_test
