// The ways out of every scene, and the progress they keep: the back key
// everywhere, quitting right after a completion, a broken settings file.
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/Mainscreen.h"
#include "Classes/SplashScreen.h"
#include "engine/storage/Settings.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/GameChain.h"

#include <fstream>
#include <sstream>
#include <string>

namespace play {
namespace {

using Exits = GameChain;

// Replaces the whole file, so it has to run before launch() for the game to start from this
// progress.
void store(const std::filesystem::path& file, int level) {
    std::ofstream(file) << R"({"IsFirstTime": true, "levelNoSeq": )" << level << "}";
}

TEST_F(Exits, BackKeyOnTheSplashTitleAndLevelScreen) {
    launch();
    run("wait 0.5\nback\nwait 0.1");
    EXPECT_NE(running<SplashScreen>(), nullptr) << "the splash ignores the back key";
    run("wait 6");
    ASSERT_NE(running<Mainscreen>(), nullptr) << "the title follows the splash as usual";
    // Marks the end of the trace before the key is pressed, so the host calls checked below are
    // only those that follow it.
    std::size_t from = traced();
    run("back\nwait 0.0167");
    const auto host = since(from, "host");
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["method"], "getInstance") << "the title's back key asks the host to end";
    EXPECT_TRUE(eng::director().hasEnded()) << "the desktop app ends there";

    // Started again on the same file.
    session_.reset();
    harness::resetProcess();
    launch();
    reachLevelScreen();
    ASSERT_NE(settledLevelScreen(), nullptr);
    run("back\nwait 0.0167");
    EXPECT_NE(running<Mainscreen>(), nullptr) << "the level screen's back key";
}

TEST_F(Exits, BackKeyInEveryLevelIsIgnoredInItsFirstSecondThenLeaves) {
    // Progress 12 lies above every level of the chain, so each tile opens without the earlier
    // levels being played.
    store(dir_ / "settings.json", 12);
    launch();
    reachLevelScreen();
    for (const LevelCase& c : kChain) {
        // A scene is enough here, as the level is left without being played; playable() would also
        // ask for a player.
        if (!levelRow(c.level)->scene) continue;
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NE(settledLevelScreen(), nullptr);
        showPage(c.level);
        enter(c);
        // A failed ASSERT inside enter() returns from enter() alone, so the test has to stop
        // itself.
        if (HasFatalFailure()) return;
        // enter() polls every 0.1 s and may notice the level that much late; 0.5 s keeps this
        // press inside the first second. The second press comes at least 1.2 s in, past it.
        run("wait 0.5\nback\nwait 0.0167");
        EXPECT_EQ(Driver::runningLayer(), c.layer) << "left within its first second";
        run("wait 0.7\nback\nwait 0.0167");
        ASSERT_NE(running<levelscreen>(), nullptr) << "the back key did not leave";
    }
}

// Quitting in the frame the level completes, then starting again on the same
// file: the next level is open.
TEST_F(Exits, QuitRightAfterACompletionKeepsTheNextLevelOpen) {
    for (const LevelCase& c : kChain) {
        if (!playable(c)) continue;
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Stores exactly this level, so that completing it is what raises the number: for level 3
        // the file says 3 and play stops once the setting exceeds 3. A higher stored number would
        // meet that condition before anything was played.
        store(dir_ / "settings.json", c.level);
        launch();
        reachLevelScreen();
        showPage(c.level);
        enter(c);
        if (HasFatalFailure()) return;
        // Stops on the progress setting instead of finished(), which would hold only after the
        // return or the corner menu's fan, too late for a quit at the completion itself.
        ASSERT_TRUE(playUntil(
            driver, playerFor(c.level),
            [&] { return eng::settings().getInt(kKeyLevelNoSeq) > c.level; }, kPlayLimit));
        run("quit");
        session_.reset();
        // Read from the file after the session is gone, so progress held only in memory would fail
        // here.
        EXPECT_EQ(storedSettings().value(kKeyLevelNoSeq, 0), c.level + 1) << "on disk after quit";

        harness::resetProcess();  // a new process on the same file
        launch();
        reachLevelScreen();
        EXPECT_EQ(running<levelscreen>()->tile(c.level + 1)->getOpacity(), 255);
        session_.reset();
        harness::resetProcess();
        // Every round is a game of its own, so it starts with an empty trace.
        trace_.clear();
    }
}

TEST_F(Exits, ABrokenSettingsFileIsMovedAsideAndTheGameStartsFresh) {
    // The closing brace is missing, so the text is not valid JSON although the 7 in it can still
    // be read.
    const std::string broken = "{\"levelNoSeq\": 7,";
    std::ofstream(dir_ / "settings.json") << broken;
    launch();
    reachLevelScreen();
    std::ifstream aside(dir_ / "settings.json.corrupt");
    ASSERT_TRUE(aside.good()) << "not moved aside";
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), broken) << "moved aside unchanged";
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->tile(1)->getOpacity(), 255);
    // A rescued 7 would light tile 2 like tile 1; the dimmed 150 shows that progress began again.
    EXPECT_EQ(levels->tile(2)->getOpacity(), 150) << "the stored 7 must not survive";
}

}  // namespace
}  // namespace play
