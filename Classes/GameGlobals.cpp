#include "Classes/GameGlobals.h"

#include "engine/storage/Settings.h"

int RunningPhase = 1;
int open_view = 1;
int sound_flag = 1;
int LanguageID = 13;
bool go_to_page1 = true;
bool manage_lavel = true;
int Which_Page = 1;
int level_count = 2;
int ScalePixels = 0;
bool IsScaleWithAnimation = false;
int BallonClose = 0;
int WhichBallon = 0;
int MilkShakeDone = 0;

void completeLevel(int level, ProgressFlush flush) {
    eng::SettingsStore& store = eng::settings();
    if (store.getInt(kKeyLevelNoSeq) <= level) store.setInt(kKeyLevelNoSeq, level + 1);
    if (flush == ProgressFlush::Now) store.flush();
}

bool isLevelOpen(int level) {
    return eng::settings().getInt(kKeyLevelNoSeq) >= level;
}
