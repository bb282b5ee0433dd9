#include "Classes/GameGlobals.h"
#include "Classes/levelscreen.h"
#include "GameRun.h"
#include "engine/storage/Settings.h"
#include "tests/harness/LevelRun.h"

#include <fstream>

namespace {

using StoredProgress = GameRun;

// Stores another tool or an older build may leave: none of them may dim tile 1,
// and a valid stored progress survives the launch.
TEST_F(StoredProgress, ABadProgressKeyNeverLocksTileOneNorLowersProgress) {
    struct Case {
        const char* store;
        int storedAfterLaunch;  // "levelNoSeq" in the file once the level screen shows
        int highestOpenTile;
    };
    const Case cases[] = {
        {R"({"IsFirstTime": true, "levelNoSeq": "4"})", 1, 1},
        {R"({"IsFirstTime": true, "levelNoSeq": 4.0})", 4, 4},
        {R"({"IsFirstTime": true})", 1, 1},
        {R"({"IsFirstTime": true, "levelNoSeq": 0})", 1, 1},
        {R"({"IsFirstTime": true, "levelNoSeq": -3})", 1, 1},
        {R"({"IsFirstTime": 1, "levelNoSeq": 4})", 4, 4},
        {R"({"IsFirstTime": false, "levelNoSeq": 7})", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        std::ofstream(dir_ / "settings.json") << c.store;
        launch();
        reachLevelScreen();
        eng::Json stored = storedSettings();
        EXPECT_EQ(stored["levelNoSeq"], c.storedAfterLaunch);
        EXPECT_EQ(stored["IsFirstTime"], true);
        auto* levels = running<levelscreen>();
        for (int tile = 1; tile <= levelscreen::kTileCount; ++tile) {
            EXPECT_EQ(levels->tile(tile)->getOpacity(), tile <= c.highestOpenTile ? 255 : 150)
                << "tile " << tile;
        }
        reachLevelOne();
        session_.reset();
        trace_.clear();
        harness::resetProcess();
    }
}

// Two games on one settings file: B started at 3, A then finished level 3 and
// saved 4. B finishing level 1 changes nothing, so its flush keeps A's 4.
TEST_F(StoredProgress, AStaleGameCompletingAnEarlierLevelKeepsTheOthersSave) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 3})";
    launch();
    reachLevelScreen();
    reachLevelOne();
    {
        eng::SettingsStore a(dir_ / "settings.json");
        a.setInt(kKeyLevelNoSeq, 4);
        ASSERT_TRUE(a.flush());
    }
    std::size_t storeEvents = events("store").size();
    completeLevel(1);
    ASSERT_EQ(events("store").size(), storeEvents + 1);
    EXPECT_EQ(events("store").back()["op"], "flush");
    EXPECT_EQ(storedSettings()["levelNoSeq"], 4);
}

}  // namespace
