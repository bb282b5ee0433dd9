#pragma once
// The eleven levels as the chain meets them: the class each scene names, the
// screen view its tile reports, and how it ends.
namespace play {

struct LevelCase {
    int level;
    const char* layer;       // the class the scene event names
    const char* screenView;  // the screen view its tile reports
    bool cornerMenuExit;     // ends through the corner menu, else returns by itself
    double playerSeconds;    // game time its player takes from the start (rounded up)
};

inline constexpr LevelCase kChain[] = {
    {1, "Phase1_toddle_trail", "level_1_walking_view", false, 25},
    {2, "Bath_View", "level_2_Bath_view", true, 30},
    {3, "Care_View", "level_3_care_view", true, 20},
    {4, "phase4_dres_up", "level_4_dressup_view", true, 15},
    {5, "Food_View", "level_5_food_view", true, 45},
    {6, "gift_view", "level_6_gift_view", false, 65},
    {7, "Hugs_view", "level_7_hug_view", false, 20},
    {8, "room_decoration", "level_8_room_decoration_view", true, 25},
    {9, "sand_castle", "level_9_sand_castel_view", false, 50},
    {10, "phase10_SleepingView", "level_10_sleepin_view", false, 140},
    {11, "swim_view", "level_11_swimming_view", false, 60},
};

// The level has a scene and a player.
bool playable(const LevelCase& c);

// A finished level: the automatic return has happened or the corner menu is
// fanned out for the level list (the players never open it themselves).
bool finished(const LevelCase& c);

}  // namespace play
