/*
 * Walks one level of the chain and checks it from outside: enter() taps the tile and reads the
 * trace, playLevel() lets the player act until finished() holds, leave() gets back to the level
 * screen and checkReturn() inspects what was left behind. They are meant to run in that order. A
 * fatal failure in enter(), leave() or checkReturn() ends only that method, so the calling test
 * must ask HasFatalFailure() before going on. The node count of the first return is kept in the
 * fixture and compared on later ones.
 */
#include "tests/playthrough/GameChain.h"

#include "Classes/GameGlobals.h"
#include "Classes/SettingPannel.h"
#include "tests/harness/LevelRun.h"

#include <algorithm>

namespace play {
namespace {

// The corner menu's fan is out 0.7 s after it starts; the level list leaves 1.0 s after its tap.
constexpr double kFanOut = 0.7;
constexpr double kLevelListDelay = 1.0;

// Counts the node itself too: a scene with two childless children gives 3.
int countBelow(const eng::Node* node) {
    int n = 1;
    for (const auto& child : node->getChildren()) n += countBelow(child.get());
    return n;
}

}  // namespace

// `from` is an index into the trace's lines, taken with traced() before the action of interest;
// the events keep their trace order.
std::vector<eng::Json> GameChain::since(std::size_t from, std::string_view ev) const {
    std::vector<eng::Json> found;
    const auto& lines = trace_.lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        eng::Json e = eng::Json::parse(lines[i]);
        if (ev.empty() || e["ev"] == ev) found.push_back(std::move(e));
    }
    return found;
}

levelscreen* GameChain::settledLevelScreen() {
    auto* levels = running<levelscreen>();
    if (!levels) return nullptr;
    // Null means only that another scene runs: after 3 s the screen is returned even if it still
    // refuses taps.
    driver.waitUntil([&] { return levels->isTouchEnabled() && !levels->isTapLocked(); }, 3);
    return levels;
}

// Box and window are both in world units, so nothing is converted to design points. A tile cut off
// by an edge counts as outside; one touching it counts as inside.
bool GameChain::insideWindow(const eng::Node* node) {
    const eng::Size window = eng::director().winSize();
    eng::Rect box = harness::LevelRunBase::worldBox(node);
    return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= window.width &&
           box.maxY() <= window.height;
}

void GameChain::showPage(int level) {
    if (insideWindow(running<levelscreen>()->tile(level))) return;
    // Level 7 lies past the first page and takes the drag from y 300 to 600; level 3 takes the
    // opposite one, from 800 to 276.
    run(level > kLastLevelOnFirstPage ? "drag 384 300 384 600 1.5\nwait 1.5"
                                      : "drag 384 800 384 276 1.5\nwait 1.5");
}

bool GameChain::playLevel(const LevelCase& c, double limit) {
    Player player = playerFor(c.level);
    if (!player) return false;
    return playUntil(
        driver, player, [&] { return finished(c); }, limit);
}

std::vector<std::string> GameChain::loopingEffects() const {
    std::vector<std::string> files;
    for (unsigned id : sound_->playingEffects()) {
        if (sound_->isEffectLooped(id)) files.push_back(sound_->effectFile(id));
    }
    // Paused effects count as well, since a looping one would sound again once resumed.
    for (unsigned id : sound_->pausedEffects()) {
        if (sound_->isEffectLooped(id)) files.push_back(sound_->effectFile(id));
    }
    return files;
}

int GameChain::nodeCount() {
    eng::Scene* scene = eng::director().getRunningScene();
    return scene ? countBelow(scene) : 0;
}

void GameChain::enter(const LevelCase& c) {
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr);
    // Taken before the tap, so the trace read below holds everything the entry caused.
    const std::size_t from = traced();
    run(tapOn(levels->tile(c.level)));
    ASSERT_TRUE(driver.waitUntil([&] { return Driver::runningLayer() == c.layer; }, 2))
        << "level " << c.level << " did not open; running " << Driver::runningLayer();

    std::vector<std::string> scenes, hits, host;
    for (const eng::Json& e : since(from, "scene")) scenes.push_back(e["layer"]);
    for (const eng::Json& e : since(from, "http")) {
        if (e["op"] == "send") hits.push_back(e["url"]);
    }
    for (const eng::Json& e : since(from, "host")) host.push_back(e["method"]);
    EXPECT_EQ(scenes, std::vector<std::string>{c.layer}) << "level " << c.level;
    // Fatal, because the next check reads hits[0].
    ASSERT_EQ(hits.size(), 1u) << "level " << c.level;
    // The closing "&" makes the whole value match, not just the beginning of a longer name.
    EXPECT_NE(hits[0].find(std::string("cd=") + c.screenView + "&"), std::string::npos) << hits[0];
    auto at = [&](const char* method) { return std::find(host.begin(), host.end(), method); };
    EXPECT_NE(at("mainScreenFalse"), host.end()) << "level " << c.level;
    // at() gives the first call of that name, or end() when there is none, so a level that never
    // calls hideMore passes too.
    EXPECT_LT(at("mainScreenFalse"), at("hideMore"))
        << "level " << c.level << testing::PrintToString(host);
}

void GameChain::leave(const LevelCase& c) {
    if (!c.cornerMenuExit) {
        EXPECT_TRUE(driver.waitUntil([] { return running<levelscreen>() != nullptr; }, 15))
            << "level " << c.level << " did not return by itself";
        return;
    }
    auto* menu = Driver::find<SettingPannel>();
    ASSERT_NE(menu, nullptr) << "level " << c.level;
    // Some levels celebrate first and fan the corner menu out a few seconds later.
    ASSERT_TRUE(driver.waitUntil([&] { return menu->isOpen(); }, 10))
        << "level " << c.level << ": the completion left the fan closed";
    // The fan starts when isOpen() turns true; the button is tapped once it has finished moving.
    run("wait " + std::to_string(kFanOut));
    // Brackets the 1.0 s delay: 0.95 s after the tap the level must still run, and 0.1 s later, at
    // 1.05 s, the level screen must be there.
    run(tapOn(menu->levelListButton()) + "wait " + std::to_string(kLevelListDelay - 0.05));
    EXPECT_EQ(Driver::runningLayer(), c.layer) << "level " << c.level << " left early";
    run("wait 0.1");
    EXPECT_NE(running<levelscreen>(), nullptr) << "level " << c.level;
}

void GameChain::checkReturn(const LevelCase& c, std::size_t from) {
    levelscreen* levels = settledLevelScreen();
    ASSERT_NE(levels, nullptr) << "after level " << c.level;
    // Checked without showPage(), so the screen itself must have come back on the level's page.
    EXPECT_TRUE(insideWindow(levels->tile(c.level))) << "the return page of " << c.level;
    EXPECT_EQ(loopingEffects(), std::vector<std::string>{}) << "looping on after " << c.level;
    const int nodes = nodeCount();
    // The first return sets the count for later ones. 0 can stand for "not yet", as a running
    // scene counts at least itself.
    if (levelScreenNodes_ == 0) levelScreenNodes_ = nodes;
    EXPECT_EQ(nodes, levelScreenNodes_) << "level screen nodes after " << c.level;
    if (hasAssetPack()) {
        EXPECT_TRUE(since(from, "asset").empty()) << "level " << c.level;
    }
}

}  // namespace play
