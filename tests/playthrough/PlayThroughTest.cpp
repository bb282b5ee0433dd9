// The game from a fresh install: title, level screen, then every level in
// order by its player, each unlocking the next, as far as the level table has
// scenes. A level whose row has no scene yet ends the chain there.
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "engine/storage/Settings.h"
#include "tests/game/GameRun.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/Players.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct LevelCase {
    int level;
    const char* layer;       // the class the scene event names
    const char* screenView;  // the screen view its tile reports
    bool cornerMenuExit;     // ends through the corner menu, else returns by itself
};

constexpr LevelCase kChain[] = {
    {1, "Phase1_toddle_trail", "level_1_walking_view", false},
    {2, "Bath_View", "level_2_Bath_view", true},
    {3, "Care_View", "level_3_care_view", true},
    {4, "phase4_dres_up", "level_4_dressup_view", true},
    {5, "Food_View", "level_5_food_view", true},
    {6, "gift_view", "level_6_gift_view", false},
    {7, "Hugs_view", "level_7_hug_view", false},
    {8, "room_decoration", "level_8_room_decoration_view", true},
    {9, "sand_castle", "level_9_sand_castel_view", false},
    {10, "phase10_SleepingView", "level_10_sleepin_view", false},
    {11, "swim_view", "level_11_swimming_view", false},
};

// Game time a player may take; the bedtime story alone runs two minutes.
constexpr double kPlayLimit = 240;
// The corner menu's fan is out 0.7 s after the completion; the level list leaves 1.0 s after its
// tap.
constexpr double kFanOut = 0.7;
constexpr double kLevelListDelay = 1.0;

class PlayThrough : public GameRun {
protected:
    play::Driver driver{[this](const std::string& lines) { run(lines); }};

    // Events traced from line `from` on, of kind `ev` (all when empty).
    std::vector<eng::Json> since(std::size_t from, std::string_view ev = {}) const {
        std::vector<eng::Json> found;
        const auto& lines = trace_.lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            eng::Json e = eng::Json::parse(lines[i]);
            if (ev.empty() || e["ev"] == ev) found.push_back(std::move(e));
        }
        return found;
    }

    levelscreen* settledLevelScreen() {
        auto* levels = running<levelscreen>();
        if (!levels) return nullptr;
        driver.waitUntil([&] { return levels->isTouchEnabled() && !levels->isTapLocked(); }, 3);
        return levels;
    }

    static bool insideWindow(const eng::Node* tile, eng::Size window) {
        eng::Rect box = harness::LevelRunBase::worldBox(tile);
        return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= window.width &&
               box.maxY() <= window.height;
    }

    // Swipes the level screen to the page of `level` unless its tile is in the window.
    void showPage(int level) {
        if (insideWindow(running<levelscreen>()->tile(level), eng::director().winSize())) return;
        run(level > kLastLevelOnFirstPage ? "drag 384 300 384 600 1.5\nwait 1.5"
                                          : "drag 384 800 384 276 1.5\nwait 1.5");
    }

    void enter(const LevelCase& c);
    void leave(const LevelCase& c);
    void checkReturn(const LevelCase& c, std::size_t from);
};

void PlayThrough::enter(const LevelCase& c) {
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr);
    const std::size_t from = trace_.lines().size();
    run(tapOn(levels->tile(c.level)));
    ASSERT_TRUE(driver.waitUntil([&] { return play::Driver::runningLayer() == c.layer; }, 2))
        << "level " << c.level << " did not open; running " << play::Driver::runningLayer();

    std::vector<std::string> scenes, hits, host;
    for (const eng::Json& e : since(from, "scene")) scenes.push_back(e["layer"]);
    for (const eng::Json& e : since(from, "http")) {
        if (e["op"] == "send") hits.push_back(e["url"]);
    }
    for (const eng::Json& e : since(from, "host")) host.push_back(e["method"]);
    EXPECT_EQ(scenes, std::vector<std::string>{c.layer}) << "level " << c.level;
    ASSERT_EQ(hits.size(), 1u) << "level " << c.level;
    EXPECT_NE(hits[0].find(std::string("cd=") + c.screenView + "&"), std::string::npos) << hits[0];
    auto at = [&](const char* method) { return std::find(host.begin(), host.end(), method); };
    EXPECT_NE(at("mainScreenFalse"), host.end()) << "level " << c.level;
    EXPECT_LT(at("mainScreenFalse"), at("hideMore"))
        << "level " << c.level << testing::PrintToString(host);
}

void PlayThrough::leave(const LevelCase& c) {
    if (!c.cornerMenuExit) {
        EXPECT_TRUE(driver.waitUntil([] { return running<levelscreen>() != nullptr; }, 15))
            << "level " << c.level << " did not return by itself";
        return;
    }
    auto* menu = play::Driver::find<SettingPannel>();
    ASSERT_NE(menu, nullptr) << "level " << c.level;
    // Some levels celebrate first and fan the corner menu out a few seconds later.
    ASSERT_TRUE(driver.waitUntil([&] { return menu->isOpen(); }, 10))
        << "level " << c.level << ": the completion left the fan closed";
    run("wait " + std::to_string(kFanOut));
    run(tapOn(menu->levelListButton()) + "wait " + std::to_string(kLevelListDelay - 0.05));
    EXPECT_EQ(play::Driver::runningLayer(), c.layer) << "level " << c.level << " left early";
    run("wait 0.1");
    EXPECT_NE(running<levelscreen>(), nullptr) << "level " << c.level;
}

void PlayThrough::checkReturn(const LevelCase& c, std::size_t from) {
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr) << "after level " << c.level;
    const eng::Size window = eng::director().winSize();
    EXPECT_TRUE(insideWindow(levels->tile(c.level), window)) << "the return page of " << c.level;
    EXPECT_EQ(levels->tile(c.level + 1)->getOpacity(), 255) << "tile " << c.level + 1;
    EXPECT_EQ(storedSettings().value(kKeyLevelNoSeq, 0), c.level + 1)
        << "on disk after " << c.level;
    if (hasAssetPack()) {
        EXPECT_TRUE(since(from, "asset").empty()) << "level " << c.level;
    }
}

TEST_F(PlayThrough, FromAFreshInstallEveryLevelInOrderUnlocksTheNext) {
    ASSERT_FALSE(storedSettings().is_object()) << "the run starts with no settings file";
    launch({768, 1024});
    reachLevelScreen();
    std::string played;
    int reached = 0;
    for (const LevelCase& c : kChain) {
        const LevelRow* row = levelRow(c.level);
        ASSERT_NE(row, nullptr);
        if (!row->scene) break;
        play::Player player = play::playerFor(c.level);
        ASSERT_NE(player, nullptr) << "level " << c.level << " has a scene but no player";
        SCOPED_TRACE("level " + std::to_string(c.level));

        const std::size_t from = trace_.lines().size();
        enter(c);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(play::playUntil(
            driver, player, [&] { return eng::settings().getInt(kKeyLevelNoSeq) > c.level; },
            kPlayLimit))
            << "level " << c.level << " not finished by its player";
        leave(c);
        if (HasFatalFailure()) return;
        checkReturn(c, from);
        if (HasFatalFailure()) return;
        played += (played.empty() ? "" : ", ") + std::to_string(c.level);
        reached = c.level;

        if (c.level == kLastLevelOnFirstPage) {
            showPage(c.level + 1);
            EXPECT_TRUE(
                insideWindow(running<levelscreen>()->tile(c.level + 1), eng::director().winSize()))
                << "the swipe after level 6 shows tile 7";
        }
    }
    std::printf("played levels %s of 11\n", played.c_str());
    if (reached < kLastLevel) {
        std::printf("the chain ends at level %d: it has no scene yet\n", reached + 1);
        return;
    }

    // After the last level the twelfth tile is lit but opens nothing.
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->tile(12)->getOpacity(), 255);
    const std::size_t from = trace_.lines().size();
    run(tapOn(levels->tile(12)) + "wait 1");
    EXPECT_TRUE(since(from).empty()) << since(from).front().dump();
}

// With every level open, each tile opens its level the same way (the host hears
// the entry before the level's own build calls), and the back key brings the
// level screen back.
TEST_F(PlayThrough, EveryTileOpensItsLevelAsTheChainDoes) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 12})";
    launch({768, 1024});
    reachLevelScreen();
    for (const LevelCase& c : kChain) {
        if (!levelRow(c.level)->scene) continue;
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NE(settledLevelScreen(), nullptr);
        showPage(c.level);
        enter(c);
        if (HasFatalFailure()) return;
        run("wait 1.2\nback\nwait 0.1");
        ASSERT_NE(running<levelscreen>(), nullptr)
            << "the back key did not leave level " << c.level;
    }
}

}  // namespace
