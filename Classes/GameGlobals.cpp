/*
 * Holds the variables that scenes share and the stored level progress. The variables get their
 * start values from one function, which runs during static initialisation and can be called again
 * for a fresh game.
 */
#include "Classes/GameGlobals.h"

#include "Classes/LevelTable.h"

#include "engine/storage/Settings.h"

int RunningPhase, open_view, sound_flag, LanguageID;
bool go_to_page1, manage_lavel;
int Which_Page, level_count, ScalePixels;
bool IsScaleWithAnimation;

void restoreInitialGameState() {
    RunningPhase = 1;
    open_view = 1;
    sound_flag = 1;
    LanguageID = 13;
    go_to_page1 = true;
    manage_lavel = true;
    Which_Page = 1;
    level_count = 2;
    ScalePixels = 0;
    IsScaleWithAnimation = false;
    for (int level = 1; level <= kLastLevel; ++level) {
        // A level whose row has a null restoreGlobals is skipped.
        if (auto restore = levelRow(level)->restoreGlobals) restore();
    }
}

namespace {
// The values at process start.
const bool g_initialised = (restoreInitialGameState(), true);
}  // namespace

void completeLevel(int level, ProgressFlush flush) {
    eng::SettingsStore& store = eng::settings();
    // With 3 stored, finishing level 3 stores 4, while replaying level 2 leaves 3.
    if (store.getInt(kKeyLevelNoSeq) <= level) store.setInt(kKeyLevelNoSeq, level + 1);
    if (flush == ProgressFlush::Now) store.flush();
}

bool isLevelOpen(int level) {
    return eng::settings().getInt(kKeyLevelNoSeq) >= level;
}
