#pragma once
// The eleven levels, one row each: what the level screen and the corner menu
// need to know about a level. A level's issue fills in its own row; a row with
// no scene leaves its tile inert.
#include "engine/scene/Scene.h"

struct LevelRow {
    // A new scene of the level; null while the level has none.
    eng::Ptr<eng::Scene> (*scene)();
    // The corner menu's level-list tap stops all effects and cancels the
    // panel's timers before the return (levels with long voice cues).
    bool levelListStopsEverything;
    // Puts the level's own value globals back to their start values; may be null.
    void (*restoreGlobals)();
};

// The row of level 1..11; null outside that range.
const LevelRow* levelRow(int level);

// A new scene of `level`, or null when it has none (or is out of range).
eng::Ptr<eng::Scene> levelScene(int level);
