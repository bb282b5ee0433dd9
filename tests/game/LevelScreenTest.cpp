/*
 * Tests the level screen: which tile a tap opens, how long touches stay closed, which page is
 * shown first, and what opening a level reports. The fixture is used without a launch in its
 * set-up, so a test can write a settings file first and have the game start from that progress.
 * Some tests drive real taps and drags; others set the global navigation state and build or switch
 * scenes directly. Since those globals and the trace outlive a round, the looping tests restore or
 * measure them each time.
 */
#include "Classes/Bath_View.h"
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/PageScrollLayer.h"
#include "Classes/levelscreen.h"
#include "GameRun.h"

#include <algorithm>
#include <fstream>

namespace {

using LevelScreen = GameRun;

// A slow swipe (longer than the 1.2 s tap lock its touch-down sets) from page 1
// back to the levels 1-6 page: the settle is still running when the next tap
// lands, with tile 5 seen about 500 points above where it will settle.
TEST_F(LevelScreen, TapDuringThePageSettleOpensTheTileTheChildSees) {
    // One tap is aimed at the tile's momentary place, the other at its resting place; only the
    // first may open the level.
    struct Case {
        const char* what;
        bool tapWhereTileIsSeen;
        bool opensTile;
    };
    for (Case c : {Case{"where the tile is now", true, true},
                   Case{"where the tile will settle", false, false}}) {
        SCOPED_TRACE(c.what);
        // Written before launch so that the game starts with tiles 1 to 5 open; a locked tile 5
        // would ignore both taps.
        std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 5})";
        launch();
        reachLevelScreen();
        auto* levels = running<levelscreen>();
        // Taken while the levels 1-6 page is at rest, which makes it the place tile 5 will return
        // to after the swipes.
        std::string whereItSettles = tapOn(levels->tile(5));
        // Moves to page 1 and waits until it has settled, so the measured swipe starts from a
        // quiet page.
        run("drag 384 300 384 600 1.5\nwait 1.5");
        ASSERT_EQ(levels->scrollLayer()->currentPage(), 1);
        ASSERT_EQ(level_count, 1);

        // No wait follows this drag: the page number has already changed, but the layer is still
        // moving when the next tap is computed.
        run("drag 384 800 384 276 1.5");
        ASSERT_EQ(levels->scrollLayer()->currentPage(), 2);
        ASSERT_EQ(level_count, 2);
        ASSERT_EQ(Which_Page, 2);
        ASSERT_GT(levels->scrollLayer()->getPositionY(), -600.0f) << "still settling";
        run((c.tapWhereTileIsSeen ? tapOn(levels->tile(5)) : whereItSettles) + "wait 0.5");
        EXPECT_EQ(effectPlays("particle 2.mp3"), c.opensTile ? 1 : 0);
        // A tap that opens nothing leaves the phase at its starting value of 1.
        EXPECT_EQ(RunningPhase, c.opensTile ? 5 : 1);
        // Each round launches a new session. The old one is closed first, then its events are
        // dropped, so that the sound count starts from zero again.
        session_.reset();
        trace_.clear();
        // The process-wide reset runs once per test, not once per round, so this value must be put
        // back by hand.
        RunningPhase = 1;
    }
}

TEST_F(LevelScreen, TapLockLetsOnlyTheFirstOfTwoQuickTileTapsAct) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 3})";
    launch();
    reachLevelScreen();
    auto* levels = running<levelscreen>();
    EXPECT_EQ(levels->tile(3)->getOpacity(), 255);
    EXPECT_EQ(levels->tile(4)->getOpacity(), 150);

    // The second tap comes before the first one's level replaces the screen.
    run(tapOn(levels->tile(2)) + tapOn(levels->tile(1)) + "wait 0.3");
    EXPECT_EQ(RunningPhase, 2);
    EXPECT_EQ(effectPlays("particle 2.mp3"), 1);
    EXPECT_NE(running<Bath_View>(), nullptr);
}

TEST_F(LevelScreen, OpeningALevelReportsItsScreenView) {
    launch({720, 1280});
    reachLevelScreen();
    reachLevelOne();
    std::vector<std::string> sent;
    for (const auto& e : events("http")) {
        // Keeps only the requests actually sent; other steps of a request are traced under the
        // same event name.
        if (e["op"] == "send") sent.push_back(e["url"]);
    }
    // Exactly one report is expected, and the check also protects the access to sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("cd=level_1_walking_view"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("sr=720x1280"), std::string::npos) << sent[0];
}

TEST_F(LevelScreen, BuildChoosesThePageByWhereThePlayerCameFrom) {
    struct Case {
        const char* what;
        // Copied to manage_lavel and go_to_page1. The second matters only when coming from a
        // level: both title-screen cases end on page 2.
        bool fromLevel, firstPage;
        int page, levelCount;
        float touchesAfter;  // seconds
    };
    const Case cases[] = {
        {"from a level of the first page", true, true, 2, 2, 1.0f},
        {"from a level of the second page", true, false, 1, 1, 1.0f},
        {"from the title screen, slides to levels 1-6", false, true, 2, 2, 2.2f},
        {"from the title screen after paging to levels 7-11", false, false, 2, 2, 2.2f},
    };
    launch();
    run("wait 1.1");
    for (const Case& c : cases) {
        // The globals must be in place before scene() builds the screen, which picks its page from
        // them.
        manage_lavel = c.fromLevel;
        go_to_page1 = c.firstPage;
        level_count = 1;
        eng::director().replaceScene(levelscreen::scene());
        auto* levels = running<levelscreen>();
        // Brackets the moment touches come on by 0.05 s each way: for 2.2 s the screen is still
        // closed at 2.15 s and open at 2.25 s.
        run("wait " + std::to_string(c.touchesAfter - 0.05f));
        EXPECT_FALSE(levels->isTouchEnabled()) << c.what;
        run("wait 0.1");
        EXPECT_TRUE(levels->isTouchEnabled()) << c.what;
        EXPECT_EQ(levels->scrollLayer()->currentPage(), c.page) << c.what;
        EXPECT_EQ(level_count, c.levelCount) << c.what;
        EXPECT_EQ(Which_Page, c.page) << c.what;
    }
}

TEST_F(LevelScreen, LevelSwitchOpensOnlyLevelsThatHaveAScene) {
    launch();
    reachLevelScreen();
    // Runs from 0 to 12 so that numbers without a table row are tried along with the real levels.
    for (int level = 0; level <= 12; ++level) {
        const LevelRow* row = levelRow(level);
        bool opens = row && row->scene;
        auto* levels = running<levelscreen>();
        ASSERT_NE(levels, nullptr) << level;
        // A value no level has, so that any write by the switch shows up.
        open_view = -1;
        RunningPhase = level;
        std::size_t hostCalls = events("host").size();
        std::size_t replacements = events("scene").size();
        // Called directly, without a tap, so tile locks and touch delays play no part.
        levels->scene_replace();
        if (!opens) {
            // A level that cannot open must leave the very same screen object running, not a
            // rebuilt one.
            EXPECT_EQ(running<levelscreen>(), levels) << level;
            EXPECT_EQ(open_view, -1) << level;
            EXPECT_EQ(events("host").size(), hostCalls) << level;
            continue;
        }
        EXPECT_EQ(events("scene").size(), replacements + 1) << level;
        EXPECT_EQ(running<levelscreen>(), nullptr) << level;
        EXPECT_EQ(open_view, level);
        // The level's own build may call the host first (the hugs level hides the button too).
        auto host = events("host");
        // The search starts at the first host call made by this switch, skipping those of earlier
        // rounds.
        auto switchCall =
            std::find_if(host.begin() + static_cast<std::ptrdiff_t>(hostCalls), host.end(),
                         [](const eng::Json& e) { return e["method"] == "mainScreenFalse"; });
        ASSERT_LT(switchCall + 1, host.end()) << level;
        EXPECT_EQ((*(switchCall + 1))["method"], "hideMore") << level;
        // The level has replaced the screen, so a new one is put up for the next round, which
        // fetches its pointer afresh.
        eng::director().replaceScene(levelscreen::scene());
        run("wait 0.1");
    }
}

}  // namespace
