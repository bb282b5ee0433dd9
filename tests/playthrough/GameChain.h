#pragma once
// The whole game as a child walks it, on the game session of the whole-game
// tests: the level table of the chain, entering a level from its tile (and what
// the entry must tell), leaving it the way it ends, and the level screen it
// comes back to.
#include "Classes/levelscreen.h"
#include "tests/game/GameRun.h"
#include "tests/playthrough/Players.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace play {

struct LevelCase {
    int level;
    const char* layer;       // the class the scene event names
    const char* screenView;  // the screen view its tile reports
    bool cornerMenuExit;     // ends through the corner menu, else returns by itself
};

inline constexpr LevelCase kChain[] = {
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
inline constexpr double kPlayLimit = 240;

class GameChain : public GameRun {
protected:
    Driver driver{[this](const std::string& lines) { run(lines); }};

    // Events traced from line `from` on, of kind `ev` (all when empty).
    std::vector<eng::Json> since(std::size_t from, std::string_view ev = {}) const;
    std::size_t traced() const { return trace_.lines().size(); }

    // The level screen once it takes taps; null when another scene runs.
    levelscreen* settledLevelScreen();
    static bool insideWindow(const eng::Node* node);
    // Swipes the level screen to the page of `level` unless its tile is in the window.
    void showPage(int level);

    // Taps the level's tile and checks the entry: its scene, its screen view,
    // the host told of the entry before the level's build calls.
    void enter(const LevelCase& c);
    // Plays the level with its player until it is finished (see finished()).
    bool playLevel(const LevelCase& c, double limit = kPlayLimit);
    // Leaves a finished level the way it ends: through the corner menu or by itself.
    void leave(const LevelCase& c);
    // The level screen after level c: the level's page, no looping effect left
    // playing, the same node count on every return, no asset fault since `from`.
    void checkReturn(const LevelCase& c, std::size_t from);

    // Effect files still looping now.
    std::vector<std::string> loopingEffects() const;
    // Nodes of the running scene.
    static int nodeCount();

    // Node count of the settled level screen at its first return; 0 before.
    int levelScreenNodes_ = 0;
};

// A finished level: the automatic return has happened or the corner menu is
// fanned out for the level list (the players never open it themselves).
bool finished(const LevelCase& c);

}  // namespace play
