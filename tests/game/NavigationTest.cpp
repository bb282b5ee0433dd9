/*
 * Follows the player between title screen, level screen and first level, and checks the locks,
 * delays and stored choices met on the way. Most tests launch, wait until the title screen accepts
 * touches, and then tap by script; scene changes and sounds are counted from the trace. The
 * settings file is the input for the language test and an output for the first-launch test. The
 * last tests cover touches beyond the window and the app going to the background and back.
 */
#include "Classes/GameGlobals.h"
#include "Classes/Mainscreen.h"
#include "Classes/levelscreen.h"
#include "GameRun.h"
#include "engine/particles/ParticleNode.h"

#include <fstream>

namespace {

using Navigation = GameRun;

TEST_F(Navigation, FirstLaunchShowsOnlyTileOneOpenAndLockedTilesDoNothing) {
    launch();
    reachLevelScreen();
    // No settings file existed before this launch, so the 1 was written by the game; the fallback
    // of 0 would show a missing key.
    EXPECT_EQ(storedSettings().value("levelNoSeq", 0), 1);
    auto* levels = running<levelscreen>();
    for (int tile = 1; tile <= levelscreen::kTileCount; ++tile) {
        EXPECT_EQ(levels->tile(tile)->getOpacity(), tile == 1 ? 255 : 150) << "tile " << tile;
    }
    EXPECT_EQ(Which_Page, 2);
    EXPECT_EQ(level_count, 2);

    // The wait of 1.5 s does two jobs: it gives a wrongly opened level time to appear, and it
    // outlasts the 1.2 s tap lock, which would otherwise swallow the tap on tile 1 below.
    run(tapOn(levels->tile(2)) + "wait 1.5");
    EXPECT_EQ(running<levelscreen>(), levels) << "a locked tile opens nothing";
    EXPECT_EQ(effectPlays("particle 2.mp3"), 0);
    EXPECT_EQ(RunningPhase, 1);

    run(tapOn(levels->tile(1)) + "wait 0.5");
    EXPECT_EQ(effectPlays("particle 2.mp3"), 1);
    EXPECT_EQ(sceneReplacements("Phase1_toddle_trail"), 1);
    EXPECT_EQ(open_view, 1);
}

TEST_F(Navigation, TitleScreenIgnoresTouchesUntilFiveSecondsAfterItsBuild) {
    launch();
    // The title screen is built a little over 1 s after launch, so at 5.0 s it is not yet 4 s old
    // and the tap on play must be lost.
    run("wait 5.0");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    run(tapOn(title->playButton()) + "wait 0.5");
    EXPECT_EQ(effectPlays("ui_play button.mp3"), 0);
    EXPECT_EQ(running<Mainscreen>(), title);
}

// Touches came on at 6.22 s (title_sound at 2.22 s, then every 4 s). A title
// tap at 6.6 s turns them off and shortens the pending interval to 2 s, counted
// from its last run: they come back at 8.22 s, within 2 s of the tap.
TEST_F(Navigation, TitleTapTurnsTouchesOffForLessThanTwoSeconds) {
    launch();
    run("wait 6.6");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isTouchEnabled());
    run(tapOn(title->titleImage()));
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_EQ(effectPlays("ui_cubby nestling.mp3"), 2);
    // The tap ends shortly after 6.6 s, so this check falls near 8.1 s, just before touches return
    // at 8.22 s, and the one after the 0.2 s wait falls near 8.3 s, just after.
    run("wait 1.45");
    EXPECT_FALSE(title->isTouchEnabled());
    run("wait 0.2");
    EXPECT_TRUE(title->isTouchEnabled());
}

TEST_F(Navigation, PlayLockMakesTwoQuickTapsOneSceneChange) {
    launch();
    run("wait 6.5");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    std::string tap = tapOn(title->playButton());
    // Both taps go in one script with no wait between them, so the second arrives while the title
    // screen is still running and only the play lock can stop it.
    run(tap + tap);  // four frames, inside the 0.1 s before the level screen
    ASSERT_EQ(running<Mainscreen>(), title);
    auto bursts = withImage(title, "Main_Tap_Particle.plist");
    // One burst node means that the second tap added no effect; the check also protects bursts[0].
    ASSERT_EQ(bursts.size(), 1u);
    // With the asset pack the effect loads and starts, once.
    if (static_cast<const eng::ParticleNode*>(bursts[0])->emitter()) {
        auto particles = events("particle");
        EXPECT_EQ(std::count_if(
                      particles.begin(), particles.end(),
                      [](const eng::Json& e) { return e["file"] == "Main_Tap_Particle.plist"; }),
                  1);
    }
    EXPECT_EQ(effectPlays("ui_play button.mp3"), 1);

    // Long enough for a second scene change to show itself if the second tap had queued one.
    run("wait 1");
    EXPECT_EQ(sceneReplacements("levelscreen"), 1);
    EXPECT_EQ(effectPlays("ui_play button.mp3"), 1);
}

TEST_F(Navigation, TitleSoundButtonSwitchesMusicAndNotes) {
    launch();
    run("wait 6.5");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(sound_->isMusicPlaying());
    // The button does not move when switched, so one line serves for off and on.
    std::string tap = tapOn(title->soundButton());

    run(tap);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_TRUE(sound_->isMusicPaused());
    EXPECT_FALSE(title->musicNotes()->isVisible());

    run(tap);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_TRUE(sound_->isMusicPlaying());
    EXPECT_TRUE(title->musicNotes()->isVisible());
    // The list is a copy of the trace, so filtering it down to volume changes does not affect the
    // later count of button sounds.
    auto volumes = events("sound");
    std::erase_if(volumes, [](const eng::Json& e) { return e["op"] != "volume"; });
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back()["value"], 10.0);
    // The button sound starts on both taps, also on the one that switches sound off.
    EXPECT_EQ(effectPlays("ui_Other button.mp3"), 2);
}

// Needs no launch, since the choice depends on the number alone. The cases include -1 and 13,
// which both fall back to the English image.
TEST_F(Navigation, TitleImageFollowsTheLanguage) {
    const std::pair<int, const char*> cases[] = {
        {0, "Chinese.png"},  {3, "Spanish.png"},  {5, "Korian.png"},  {9, "Hindi.png"},
        {10, "English.png"}, {13, "English.png"}, {-1, "English.png"}};
    for (auto [language, image] : cases)
        EXPECT_STREQ(Mainscreen::titleImageFor(language), image) << language;
}

TEST_F(Navigation, StoredLanguageChoiceSelectsTheTitleAndReachesTheHost) {
    std::filesystem::create_directories(dir_);
    // The file has to exist before launch, because the host receives the stored choice during
    // launch already.
    std::ofstream(dir_ / "settings.json") << R"({"IsLocalAppLanguage": true, "MyLanguageCode": 3})";
    launch();
    run("wait 1.5");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->titleImage()->imageName(), "Spanish.png");
    EXPECT_EQ(LanguageID, 3);
    std::vector<std::string> sent;
    for (const auto& e : events("host")) {
        // Kept in order of sending, as the test compares the whole sequence and not just the last
        // value.
        if (e["method"] == "call_multilang") sent.push_back(e["args"][0]);
    }
    // Launch sends the default then the choice; the title screen sends the choice again.
    EXPECT_EQ(sent, (std::vector<std::string>{"13", "3", "3"}));
}

TEST_F(Navigation, LevelScreenBackButtonAndBackKeyReturnToTheTitle) {
    launch();
    reachLevelScreen();
    run(tapOn(running<levelscreen>()->backButton()) + "wait 0.5");
    EXPECT_NE(running<Mainscreen>(), nullptr);
    EXPECT_EQ(effectPlays("ui_Other button.mp3"), 1);
    // The first of the two is the change from the splash screen to the title; the back button adds
    // the second and the back key, further down, the third.
    EXPECT_EQ(sceneReplacements("Mainscreen"), 2);

    // The returning title screen is newly built and closes its touches for five seconds again;
    // with the 0.5 s above, about 6 s have passed when play is tapped.
    run("wait 5.5");
    run(tapOn(running<Mainscreen>()->playButton()) + "wait 3");
    ASSERT_NE(running<levelscreen>(), nullptr);
    run("back\nwait 0.2");
    EXPECT_NE(running<Mainscreen>(), nullptr);
    EXPECT_EQ(sceneReplacements("Mainscreen"), 3);
}

TEST_F(Navigation, ATouchOutsideTheWindowDoesNothing) {
    launch();
    reachLevelScreen();
    auto* levels = running<levelscreen>();
    // One tap beyond each side of the 768 x 1024 design area: left, right, below and above. The
    // tap lock serves as the probe, because it is set even by a touch that hits no tile.
    for (const char* line : {"tap -20 500", "tap 800 500", "tap 300 -5", "tap 300 1100"}) {
        run(line);
        EXPECT_FALSE(levels->isTapLocked()) << line;
    }
    run("tap 700 100");  // inside, on no tile: any accepted touch sets the tap lock
    EXPECT_TRUE(levels->isTapLocked());
}

TEST_F(Navigation, BackgroundPausesAndForegroundResumesByTheSoundSwitch) {
    struct Case {
        int soundFlag;
        bool musicBackOn;
    };
    launch();
    run("wait 2");
    // The order matters: the first round ends with music playing, so the pause seen in the second
    // round comes from going to the background and not from the round before.
    for (Case c : {Case{1, true}, Case{0, false}}) {
        // Set directly, not by the button, so the music still plays until the background command
        // pauses it.
        sound_flag = c.soundFlag;
        run("background\nwait 0.5");
        EXPECT_TRUE(sound_->isMusicPaused()) << c.soundFlag;
        EXPECT_FLOAT_EQ(sound_->effectsVolume(), 0.0f);
        EXPECT_TRUE(eng::director().isPaused());
        run("foreground");
        // Coming back always resumes the director, but the music only when the switch is on.
        EXPECT_EQ(sound_->isMusicPlaying(), c.musicBackOn) << c.soundFlag;
        EXPECT_FALSE(eng::director().isPaused());
    }
}

}  // namespace
