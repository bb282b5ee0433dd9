#pragma once
// The whole game as a child walks it, on the game session of the whole-game
// tests: the level table of the chain, entering a level from its tile (and what
// the entry must tell), leaving it the way it ends, and the level screen it
// comes back to.
#include "Classes/levelscreen.h"
#include "tests/game/GameRun.h"
#include "tests/playthrough/LevelChain.h"
#include "tests/playthrough/Players.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace play {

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

}  // namespace play
