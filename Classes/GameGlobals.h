#pragma once
// State that crosses scenes: plain process-wide variables, alive for the whole
// run and never saved, plus the one rule that turns a finished level into
// stored progress. Per-level handles (corner menus, particle layers) are
// declared by each level's own files.

// Level number chosen on the level screen (1..11).
extern int RunningPhase;
// Level number of the level scene being opened.
extern int open_view;
// 1 = music and sound on, 0 = off.
extern int sound_flag;
// Interface language; 13 is the English default.
extern int LanguageID;
// Which page the level screen shows after a level: true = levels 1-6.
extern bool go_to_page1;
// true when the level screen is entered from a level.
extern bool manage_lavel;
// Page the level screen is showing: 1 = levels 7-11, 2 = levels 1-6.
extern int Which_Page;
// Page the player last settled on: 2 = levels 1-6, 1 = levels 7-11.
extern int level_count;
// Last view-scale value the host reported.
extern int ScalePixels;
extern bool IsScaleWithAnimation;
// Sets every variable above, and every level's own value globals, to their
// values at process start (a test runs many games in one process).
void restoreInitialGameState();

// Levels are numbered 1..11; levels up to kLastLevelOnFirstPage sit on the
// level screen's first page.
inline constexpr int kLastLevel = 11;
inline constexpr int kLastLevelOnFirstPage = 6;

// Settings keys of the game.
inline constexpr const char* kKeyLevelNoSeq = "levelNoSeq";
inline constexpr const char* kKeyIsFirstTime = "IsFirstTime";
inline constexpr const char* kKeyIsLocalAppLanguage = "IsLocalAppLanguage";
inline constexpr const char* kKeyMyLanguageCode = "MyLanguageCode";
inline constexpr const char* kKeyAdScaleRatio = "AdScaleRatio";
inline constexpr const char* kKeyScaleRatio = "Scale_Ratio";
inline constexpr const char* kKeyAdGravityBottom = "Ad_Gravity_Bottom";
inline constexpr const char* kKeyIsAdColonyAdAvailable = "isAdColonyAdAvailable";

enum class ProgressFlush { Now, Later };

// Completing level N opens level N + 1: stores N + 1 in "levelNoSeq" when the
// stored value is N or less (replaying never lowers it), then flushes unless
// told to leave that to the next scene change.
void completeLevel(int level, ProgressFlush flush = ProgressFlush::Now);

// A level is open when "levelNoSeq" is at least its number.
bool isLevelOpen(int level);
