#pragma once
// Each level's busy moment for the frame benchmarks, and the way there from a
// fresh launch: the title, the level screen (on the level's page), the tile,
// the level's first seconds, then a short script of the level's own play.
#include <string>

namespace bench {

struct LevelMoment {
    int level;
    const char* tile;    // "X Y": a point inside the level's tile, design points
    const char* what;    // the moment, in a few words
    const char* script;  // from 4 s into the level to the moment
};

// Level 1..11.
const LevelMoment& levelMoment(int level);

// The store every run starts from: all levels open.
inline constexpr const char* kAllLevelsOpen = R"({"IsFirstTime": false, "levelNoSeq": 12})";

// From the launch to the level screen, touchable, showing the page of `level`.
std::string toLevelScreen(int level);
// From the launch to the level's moment.
std::string toMoment(int level);

}  // namespace bench
