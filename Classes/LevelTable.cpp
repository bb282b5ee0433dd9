/*
 * Maps level numbers to the functions that build their scenes, with two settings per level for the
 * menus. Lookups go through levelRow(), which checks the range, so callers deal with null instead
 * of an index; levelScene() builds on it.
 */
#include "Classes/LevelTable.h"

#include "Classes/Bath_View.h"
#include "Classes/Care_View.h"
#include "Classes/Food_View.h"
#include "Classes/Hugs_view.h"
#include "Classes/Phase1_toddle_trail.h"
#include "Classes/gift_view.h"
#include "Classes/phase10_SleepingView.h"
#include "Classes/phase4_dres_up.h"
#include "Classes/room_decoration.h"
#include "Classes/sand_castle.h"
#include "Classes/swim_view.h"

#include <array>

namespace {

// One row a level, in level order.
const std::array<LevelRow, 11> kLevels = {{
    // 1 walking
    {&Phase1_toddle_trail::scene, false, nullptr},

    // 2 bath
    {&Bath_View::scene, true, nullptr},

    // 3 care
    {&Care_View::scene, true, nullptr},

    // 4 dress-up
    {&phase4_dres_up::scene, true, nullptr},

    // 5 feeding
    {&Food_View::scene, true, &restoreFeedingGlobals},

    // 6 birthday gift
    {&gift_view::scene, false, nullptr},

    // 7 hugs
    {&Hugs_view::scene, false, nullptr},

    // 8 room decoration
    {&room_decoration::scene, true, nullptr},

    // 9 sand castle
    {&sand_castle::scene, false, nullptr},

    // 10 bedtime
    {&phase10_SleepingView::scene, false, nullptr},

    // 11 swimming
    {&swim_view::scene, false, nullptr},
}};

}  // namespace

const LevelRow* levelRow(int level) {
    // The limit follows the table's size: 0 and 12 both give null.
    if (level < 1 || level > static_cast<int>(kLevels.size())) return nullptr;
    // Levels count from 1 and rows from 0, so level 7 reads index 6; moving a row renumbers its
    // level.
    return &kLevels[static_cast<std::size_t>(level - 1)];
}

eng::Ptr<eng::Scene> levelScene(int level) {
    const LevelRow* row = levelRow(level);
    // An unknown level and a row without a scene end in the same null.
    return row && row->scene ? row->scene() : nullptr;
}
