// Each level's player finishes its level alone, opened straight from the level
// table: the players the whole-game run and the monkey rely on.
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "engine/storage/Settings.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/Players.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class EachPlayer : public testing::TestWithParam<int> {};

// Game time a player may take to finish; the bedtime story alone runs two minutes.
constexpr double kLimit = 240;

TEST_P(EachPlayer, FinishesItsLevelFromItsStart) {
    const int level = GetParam();
    const LevelRow* row = levelRow(level);
    ASSERT_NE(row, nullptr);
    if (!row->scene) GTEST_SKIP() << "level " << level << " has no scene yet";
    play::Player player = play::playerFor(level);
    if (!player) GTEST_SKIP() << "level " << level << " has no player yet";

    harness::LevelOptions options;
    options.storedLevel = level;
    harness::LevelRunBase run(level, options);
    play::Driver driver([&](const std::string& lines) { run.script(lines); });
    const bool finished = play::playUntil(
        driver, player, [&] { return eng::settings().getInt(kKeyLevelNoSeq) > level; }, kLimit);
    std::printf("level %d finished at %.1f s of game time\n", level, run.now());
    EXPECT_TRUE(finished) << "level " << level << " at " << run.now() << " s, running "
                          << play::Driver::runningLayer();
}

INSTANTIATE_TEST_SUITE_P(Levels, EachPlayer, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

}  // namespace
