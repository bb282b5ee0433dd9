// The app sent to the background in every scene: silent while away, as it was
// after, the store on disk, no tool left on a finger, and timers that resume
// where they stood (game time counts while away but the director stops).
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/Mainscreen.h"
#include "Classes/SplashScreen.h"
#include "Classes/gift_view.h"
#include "engine/storage/Settings.h"
#include "tests/gift/GiftRun.h"
#include "tests/playthrough/GameChain.h"

#include <fstream>
#include <string>

namespace play {
namespace {

constexpr double kAway = 2;
constexpr double kFrame = 1.0 / 60;

class Background : public GameChain {
protected:
    // Leaves for `away` seconds and comes back, checking the sound and the store.
    void awayAndBack(const std::string& where, double away = kAway) {
        SCOPED_TRACE(where);
        const bool musicWasOn = sound_->isMusicPlaying();
        run("background");
        EXPECT_FLOAT_EQ(sound_->effectsVolume(), 0);
        EXPECT_FALSE(sound_->isMusicPlaying());
        EXPECT_EQ(storedSettings().value(kKeyLevelNoSeq, 0), eng::settings().getInt(kKeyLevelNoSeq))
            << "the store is on disk while away";
        run("wait " + std::to_string(away) + "\nforeground");
        EXPECT_FLOAT_EQ(sound_->effectsVolume(), 1);
        EXPECT_EQ(sound_->isMusicPlaying(), musicWasOn && sound_flag == 1);
    }

    void openLevel(const LevelCase& c) {
        ASSERT_NE(settledLevelScreen(), nullptr);
        showPage(c.level);
        enter(c);
    }

    // Lets the player act for `seconds`: a task under way.
    void actFor(const LevelCase& c, double seconds) {
        const double until = Driver::now() + seconds;
        playUntil(
            driver, playerFor(c.level), [&] { return Driver::now() >= until; }, seconds);
    }
};

TEST_F(Background, SplashTitleAndLevelScreen) {
    launch();
    run("wait 0.5");
    awayAndBack("splash");
    run("wait 6");
    ASSERT_NE(running<Mainscreen>(), nullptr);
    awayAndBack("title");
    run(tapOn(running<Mainscreen>()->playButton()) + "wait 3");
    ASSERT_NE(settledLevelScreen(), nullptr);
    awayAndBack("level screen");
    EXPECT_NE(settledLevelScreen(), nullptr);
}

// Mid-task in every level, with the sound on and off: after coming back the
// player still finishes the level.
TEST_F(Background, EveryLevelMidTaskFinishesAfterwards) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 12})";
    launch();
    reachLevelScreen();
    for (const LevelCase& c : kChain) {
        if (!playable(c)) continue;
        SCOPED_TRACE("level " + std::to_string(c.level));
        sound_flag = c.level % 2;  // half the levels with the sound off
        openLevel(c);
        if (HasFatalFailure()) return;
        actFor(c, 3);
        awayAndBack("mid-task");
        ASSERT_TRUE(playLevel(c)) << "not finished after coming back";
        leave(c);
        if (HasFatalFailure()) return;
        ASSERT_NE(settledLevelScreen(), nullptr);
    }
}

// A packet held on the way to the baby: the background cancels the touch, and
// the packet is not left on the finger.
TEST_F(Background, AHeldDragLeavesNoToolOnTheFinger) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 6})";
    launch();
    reachLevelScreen();
    openLevel(kChain[5]);
    if (HasFatalFailure()) return;
    auto* gift = Driver::level<gift_view>();
    ASSERT_TRUE(driver.waitUntil(
        [&] { return !gift->touchBlocked() && gift->dragState() == gift_view::Drag::Ready; }, 12));
    driver.down(Driver::inside(gift->packet(1)));
    driver.move(gift_test::at::kOverFace);
    ASSERT_EQ(gift->dragState(), gift_view::Drag::Dragging);
    awayAndBack("held drag");
    EXPECT_NE(gift->dragState(), gift_view::Drag::Dragging);
    ASSERT_TRUE(playLevel(kChain[5])) << "not finished after the cancelled drag";
}

// The gift level returns 4 s after its completion; away for 2 s in between,
// the return comes 2 s later.
TEST_F(Background, AnAutomaticReturnCountdownResumesWhereItStood) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 6})";
    launch();
    reachLevelScreen();
    openLevel(kChain[5]);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(playUntil(
        driver, playerFor(6), [] { return eng::settings().getInt(kKeyLevelNoSeq) > 6; },
        kPlayLimit));
    double completed = -1;
    for (const eng::Json& e : events("store")) {
        if (e["op"] == "set" && e["key"] == kKeyLevelNoSeq) completed = e["t"];
    }
    ASSERT_GE(completed, 0);
    run("wait 1");
    awayAndBack("countdown");
    ASSERT_TRUE(driver.waitUntil([] { return running<levelscreen>() != nullptr; }, 10));
    const auto scenes = events("scene");
    EXPECT_NEAR(scenes.back()["t"].get<double>(), completed + 4 + kAway, 2 * kFrame);
}

}  // namespace
}  // namespace play
