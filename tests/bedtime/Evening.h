#pragma once
// The bedtime level driven the way a child plays it, one step at a time, and
// the trace questions its tests ask. Points are taken from the boxes of what the
// generated pack shows, so the art's sizes decide where a finger lands.
#include "Classes/phase10_SleepingView.h"
#include "tests/harness/LevelRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace bedtime_test {

using BedtimeRun = harness::LevelRun<phase10_SleepingView>;
using Piece = phase10_SleepingView::Piece;

inline constexpr int kLevel = 10;
inline constexpr double kFrame = 1.0 / 60;
// Timers fire on whole frames.
inline constexpr double kTolerance = 1.5 * kFrame;

// The markers' design points (the level shows the marker there).
inline constexpr eng::Vec2 kBedMarker{351, 297};
inline constexpr eng::Vec2 kPutAwayMarker{605, 417};
inline constexpr eng::Vec2 kLampMarker{80, 762};
// Far from every marker, book and blanket.
inline constexpr eng::Vec2 kNowhere{720, 80};

// A run on the generated pack with "levelNoSeq" stored as `storedLevel`.
harness::LevelOptions withStored(int storedLevel, eng::Size window = {768, 1024});

// A design point at fractions (u, v) of the node's current box.
eng::Vec2 inside(const eng::Node* node, float u = 0.5f, float v = 0.5f);

// The first game time of an event of kind `ev` with `op` (and `file`, when given)
// at or after `from`; -1 when there is none.
double firstTime(const BedtimeRun& run, std::string_view ev, std::string_view op,
                 std::string_view file = {}, double from = 0);
// Every event of `ev` whose time lies in [from, to].
std::vector<eng::Json> eventsBetween(const BedtimeRun& run, std::string_view ev, double from,
                                     double to);
// Sound and music events together, in trace order, from `from` on.
std::vector<eng::Json> soundAndMusicFrom(const BedtimeRun& run, double from);

// Waits until the level takes touches (6 s after the build).
void reachBookStep(BedtimeRun& run);
// The book brought and read to the end: the closed book can be put away.
void reachPutAwayStep(BedtimeRun& run);
// The closed book put away and the baby covered (the lamp prompt follows).
void putAwayAndCover(BedtimeRun& run);

// The steps of the evening. Each waits for what it needs and returns the game
// time of the frame that handled its last touch.
double pickUpBook(BedtimeRun& run);
double bringBookToBed(BedtimeRun& run);
double tapOpenBook(BedtimeRun& run);
// Waits for the end of the reading; returns when it came.
double waitForReadingEnd(BedtimeRun& run);
double pickUpClosedBook(BedtimeRun& run);
double putBookAway(BedtimeRun& run);
double coverBaby(BedtimeRun& run, double bookDroppedAt);
double switchOffLamp(BedtimeRun& run);

// From the first touch to the lamp switched off; returns when the lamp was tapped.
double playUntilNight(BedtimeRun& run);
// From the first touch to the return to the level screen.
void playWholeEvening(BedtimeRun& run);

}  // namespace bedtime_test
