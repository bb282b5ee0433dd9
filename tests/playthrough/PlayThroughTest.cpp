// The game from a fresh install: title, level screen, then every level in
// order by its player, each unlocking the next, as far as the level table has
// scenes. A level whose row has no scene yet ends the chain there.
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "engine/storage/Settings.h"
#include "tests/playthrough/GameChain.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace play {
namespace {

using PlayThrough = GameChain;

// 768 x 1024 in ./test; the long-run command sets PB_PLAYTHROUGH_WINDOW=720x1280.
eng::Size chainWindow() {
    eng::Size window{768, 1024};
    if (const char* size = std::getenv("PB_PLAYTHROUGH_WINDOW")) {
        std::sscanf(size, "%fx%f", &window.width, &window.height);
    }
    return window;
}

TEST_F(PlayThrough, FromAFreshInstallEveryLevelInOrderUnlocksTheNext) {
    ASSERT_FALSE(storedSettings().is_object()) << "the run starts with no settings file";
    launch(chainWindow());
    reachLevelScreen();
    std::string played;
    int reached = 0;
    const char* why = "";
    for (const LevelCase& c : kChain) {
        if (!playable(c)) {
            why = levelRow(c.level)->scene ? "it has no player yet" : "it has no scene yet";
            break;
        }
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::size_t from = traced();
        enter(c);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(playLevel(c)) << "level " << c.level << " not finished by its player";
        EXPECT_EQ(eng::settings().getInt(kKeyLevelNoSeq), c.level + 1);
        leave(c);
        if (HasFatalFailure()) return;
        checkReturn(c, from);
        if (HasFatalFailure()) return;
        // Level 8 leaves its flush to the scene change: the file must have it now.
        EXPECT_EQ(storedSettings().value(kKeyLevelNoSeq, 0), c.level + 1) << "on disk";
        EXPECT_EQ(running<levelscreen>()->tile(c.level + 1)->getOpacity(), 255);
        played += (played.empty() ? "" : ", ") + std::to_string(c.level);
        reached = c.level;
        if (c.level == kLastLevelOnFirstPage) {
            showPage(c.level + 1);
            EXPECT_TRUE(insideWindow(running<levelscreen>()->tile(c.level + 1)))
                << "the swipe after level 6 shows tile 7";
        }
    }
    std::printf("played levels %s of 11\n", played.c_str());
    if (reached < kLastLevel) {
        std::printf("the chain ends at level %d: %s\n", reached + 1, why);
        return;
    }

    // After the last level the twelfth tile is lit but opens nothing.
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->tile(12)->getOpacity(), 255);
    const std::size_t from = traced();
    run(tapOn(levels->tile(12)) + "wait 1");
    EXPECT_EQ(since(from).size(), 0u);
}

// With every level open, each tile opens its level as in the chain, its player
// finishes it again, and the stored progress stays at 12.
TEST_F(PlayThrough, ReplayingEveryLevelWithAllOpenKeepsTwelve) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 12})";
    launch({768, 1024});
    reachLevelScreen();
    for (const LevelCase& c : kChain) {
        if (!playable(c)) continue;
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NE(settledLevelScreen(), nullptr);
        showPage(c.level);
        const std::size_t from = traced();
        enter(c);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(playLevel(c)) << "level " << c.level << " not finished by its player";
        leave(c);
        if (HasFatalFailure()) return;
        checkReturn(c, from);
        EXPECT_EQ(storedSettings().value(kKeyLevelNoSeq, 0), 12);
    }
}

}  // namespace
}  // namespace play
