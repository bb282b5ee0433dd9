/*
 * Plays the in-level corner menu the way a child would: each test opens level 1 from the level
 * screen, taps the gear, fan buttons or back key at scripted times, then reads back the panel, the
 * running scene and the recorded sound and host events. The fixture brings the game to the level
 * screen, and the global panel pointer is usable only once a level has been opened. Most timing
 * checks sit just before and just after a lock or delay of one second. Sound switch and open view
 * are process-wide, so tests that loop over cases set them anew.
 */
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/PageScrollLayer.h"
#include "Classes/Phase1_toddle_trail.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "GameRun.h"

namespace {

// Its set-up ends on a level screen that accepts touches, so a test body must open a level before
// it asks for the gear.
class CornerMenu : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        launch();
        reachLevelScreen();
    }
    // Opens level 1 and waits `seconds` after the tap on its tile.
    void openLevelOne(float seconds) {
        run(tapOn(running<levelscreen>()->tile(1)) + "wait " + std::to_string(seconds));
        ASSERT_NE(running<Phase1_toddle_trail>(), nullptr);
    }
    // The tap position is worked out when this is called, not when the script reaches the line. In
    // a script joined from several taps, all of them use the layout from before the script
    // started.
    std::string tapGear() const { return tapOn(p1_settingpanel->gear()); }
    std::vector<eng::Json> musicCalls() const { return events("music"); }
};

TEST_F(CornerMenu, BackKeyIsIgnoredInTheFirstSecondAndLeavesAfterIt) {
    // About 0.5 s of the level has passed when the first back key arrives, so it falls inside the
    // ignored second. The waits of 0.1 s and 0.5 s then bring the level to about 1.1 s, where the
    // second one is accepted.
    openLevelOne(0.6f);  // the level was built 0.1 s after the tap
    run("back\nwait 0.1");
    EXPECT_NE(running<Phase1_toddle_trail>(), nullptr);

    // The trace holds every music event since launch; this count makes the indices below start at
    // the first event caused by leaving.
    std::size_t musicBefore = musicCalls().size();
    run("wait 0.5\nback\nwait 0.1");
    EXPECT_NE(running<levelscreen>(), nullptr);
    auto music = musicCalls();
    // Stops the test here if events are missing, because the next lines index up to musicBefore +
    // 2.
    ASSERT_GE(music.size(), musicBefore + 3);
    EXPECT_EQ(music[musicBefore]["op"], "stop");
    EXPECT_EQ(music[musicBefore + 1]["op"], "play");
    EXPECT_EQ(music[musicBefore + 1]["file"], "cubby_nest_Ui_Screen 1.mp3");
    EXPECT_EQ(music[musicBefore + 1]["loop"], true);
    EXPECT_EQ(music[musicBefore + 2]["value"], 0.3);
    EXPECT_TRUE(sound_->isMusicPlaying());
    auto host = events("host");
    EXPECT_TRUE(std::any_of(host.begin(), host.end(),
                            [](const eng::Json& e) { return e["method"] == "showMore"; }));
}

TEST_F(CornerMenu, TwoGearTapsWithinASecondOpenTheFanOnce) {
    openLevelOne(3);
    // The second tap lands 0.3 s after the first, while the gear is locked: it neither folds the
    // fan again nor plays the tap sound, so the count stays at 1.
    run(tapGear() + "wait 0.3\n" + tapGear());
    EXPECT_TRUE(p1_settingpanel->isOpen());
    EXPECT_EQ(effectPlays("tap button.mp3"), 1);

    run("wait 1\n" + tapGear() + "wait 1");
    EXPECT_FALSE(p1_settingpanel->isOpen()) << "after the lock a gear tap folds the fan";
    EXPECT_EQ(effectPlays("tap button.mp3"), 2);
    // A folded button is shrunk to zero width, which is how the test sees that the fan is really
    // closed and not merely flagged so.
    EXPECT_FLOAT_EQ(p1_settingpanel->levelListButton()->getScaleX(), 0.0f);
}

// In the default 768 x 1024 window the scale factors are 1, so positions can be compared with
// design points directly. The buttons hang 102 points apart: 834, then 834 - 102 = 732.
TEST_F(CornerMenu, FanOutPlacesTheButtonsBelowTheGear) {
    openLevelOne(3);
    run(tapGear() + "wait 1");
    const SettingPannel& panel = *p1_settingpanel;
    EXPECT_EQ(panel.levelListButton()->getPosition(), eng::Vec2(695, 834));
    EXPECT_EQ(panel.soundButton()->getPosition(), eng::Vec2(695, 732));
    EXPECT_FLOAT_EQ(panel.soundButton()->getScaleY(), 0.85f);
}

TEST_F(CornerMenu, SoundButtonSwitchesOffAndRestoresMusicAtHalfVolume) {
    openLevelOne(3);
    run(tapGear() + "wait 1");
    // Taken after the fan has had its second to settle; the button stays in place, so the same
    // line serves for both taps.
    std::string tapSound = tapOn(p1_settingpanel->soundButton());

    run(tapSound);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_TRUE(sound_->isMusicPaused());
    EXPECT_EQ(p1_settingpanel->soundButton()->imageName(), "sound-off.png");

    // Only 0.3 s separates the two sound taps, and both must act: the one-second lock on the gear
    // does not hold back this button.
    run("wait 0.3\n" + tapSound);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_TRUE(sound_->isMusicPlaying());
    EXPECT_FLOAT_EQ(sound_->musicVolume(), 0.5f);
    EXPECT_EQ(p1_settingpanel->soundButton()->imageName(), "sound-on.png");
}

TEST_F(CornerMenu, LevelListButtonLeavesOneSecondAfterTheTap) {
    openLevelOne(3);
    run(tapGear() + "wait 1");
    // Checks both sides of the delay: the level is still running 0.9 s after the tap, and 0.2 s
    // later, at 1.1 s, the level screen has replaced it.
    run(tapOn(p1_settingpanel->levelListButton()) + "wait 0.9");
    EXPECT_NE(running<Phase1_toddle_trail>(), nullptr);
    run("wait 0.2");
    auto* levels = running<levelscreen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->scrollLayer()->currentPage(), 2) << "back on the levels 1-6 page";
    EXPECT_EQ(sound_->musicFile(), "cubby_nest_Ui_Screen 1.mp3");
}

// In the levels the table marks (those with long cues) the level-list tap also
// cancels the panel's timers: the gear lock then outlasts its second.
TEST_F(CornerMenu, LevelListTapCancelsThePanelTimersOnlyInTheLevelsWithLongCues) {
    struct Case {
        // The value written to open_view, so that the panel behaves as it would in that level
        // while level 1 is the scene actually running.
        int openView;
        int tapSounds;  // gear, level-list, and the second gear tap when the lock has cleared
    };
    std::vector<Case> cases;
    for (int level = 1; level <= kLastLevel; ++level) {
        // The expected count comes from the level table itself, so a change of the flag there
        // moves the expectation with it. Every level from 1 to kLastLevel needs a row, since the
        // result is dereferenced unchecked.
        cases.push_back({level, levelRow(level)->levelListStopsEverything ? 2 : 3});
    }
    for (Case c : cases) {
        SCOPED_TRACE(c.openView);
        openLevelOne(3);
        // Has to follow openLevelOne, because opening the level sets open_view to 1 and would
        // overwrite the case's value.
        open_view = c.openView;
        // The trace keeps growing over the rounds, so each one counts only the sounds added since
        // this point.
        int before = effectPlays("tap button.mp3");
        run(tapGear() + "wait 0.8");
        // The level-list tap comes 0.8 s after the gear tap and the second gear tap at 1.2 s.
        // Normally the lock has cleared at 1 s and a third sound plays. If the level-list tap
        // cancelled the timers at 0.8 s, the lock is still on and the count stays at 2.
        run(tapOn(p1_settingpanel->levelListButton()) + "wait 0.4\n" + tapGear());
        EXPECT_EQ(effectPlays("tap button.mp3") - before, c.tapSounds);
        // Together with the 0.4 s above this makes 1.6 s since the level-list tap, past the
        // one-second return.
        run("wait 1.2");
        ASSERT_NE(running<levelscreen>(), nullptr) << "the return is not cancelled";
        run("wait 1.2");  // the level screen's touches come on
    }
}

TEST_F(CornerMenu, CompletionPresentationDoesNothingWhileTheFanIsOpen) {
    openLevelOne(3);
    SettingPannel* panel = p1_settingpanel;
    // Folded: the presentation opens the fan and the level-list button keeps pulsing.
    panel->AfterComletePhase();
    run("wait 3");
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->levelListButton()->getNumberOfRunningActions(), 1u);

    // A gear tap folds and ends the pulse; opened by hand, the presentation adds nothing.
    run(tapGear() + "wait 1.1\n" + tapGear() + "wait 1.1");
    // Both conditions must hold before the second call, or the zero counts below would prove
    // nothing about a fan opened by hand.
    ASSERT_TRUE(panel->isOpen());
    ASSERT_EQ(panel->levelListButton()->getNumberOfRunningActions(), 0u);
    panel->AfterComletePhase();
    run("wait 0.1");
    EXPECT_EQ(panel->levelListButton()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(panel->gear()->getNumberOfRunningActions(), 0u);
}

TEST_F(CornerMenu, HiddenPanelIgnoresTapsButTheBackKeyStillLeaves) {
    openLevelOne(3);
    SettingPannel* panel = p1_settingpanel;
    // Hides the panel. The gear tap that follows still aims at the gear's place, so the test shows
    // that the tap is ignored there, not that it missed.
    panel->tabtool();
    run(tapGear() + "wait 1.1");
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(effectPlays("tap button.mp3"), 0);
    run("back\nwait 0.1");
    EXPECT_NE(running<levelscreen>(), nullptr);
}

// Sound switched off stays off when a level is left, whichever way.
TEST_F(CornerMenu, LeavingWithSoundOffKeepsTheTitleMusicPaused) {
    struct Case {
        const char* what;
        bool byBackKey;
    };
    // Both ways out must end in the same state, so the rounds differ only in the script that
    // leaves the level.
    for (Case c : {Case{"back key", true}, Case{"level-list button", false}}) {
        openLevelOne(3);
        run(tapGear() + "wait 1");
        run(tapOn(p1_settingpanel->soundButton()) + "wait 1.1");
        ASSERT_EQ(sound_flag, 0) << c.what;
        // The back key leaves at once, so 0.1 s is enough; the level-list button needs its full
        // second first.
        run(c.byBackKey ? "back\nwait 0.1"
                        : tapOn(p1_settingpanel->levelListButton()) + "wait 1.1");
        ASSERT_NE(running<levelscreen>(), nullptr) << c.what;
        auto music = musicCalls();
        // Guards the size() - 2 below, which would wrap around on a shorter list.
        ASSERT_GE(music.size(), 2u);
        EXPECT_EQ(music[music.size() - 2]["op"], "volume") << c.what;
        // The pause has to be the last music event, after the volume call: the title music is
        // loaded and set up, yet stays silent.
        EXPECT_EQ(music.back()["op"], "pause") << c.what;
        EXPECT_TRUE(sound_->isMusicPaused()) << c.what;
        EXPECT_EQ(sound_->musicFile(), "cubby_nest_Ui_Screen 1.mp3") << c.what;
        // The switch outlives the level. Left at 0, the next round's tap on the sound button would
        // turn sound on instead of off.
        sound_flag = 1;
        run("wait 1.2");  // the level screen's touches come on
    }
}

}  // namespace
