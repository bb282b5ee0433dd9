#pragma once
// A headless run of the hugs level and the moves its tests share: strokes
// built from legs of equal steps, the full stand-up, and kisses on the face.
// Strokes start clear of the picture's blink, which runs every 5 s from the build.
#include "Classes/Hugs_view.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/harness/LevelRun.h"

#include <string>
#include <vector>

namespace hugs_test {

using HugsRun = harness::LevelRun<Hugs_view>;

inline constexpr int kLevel = 7;
// Where a stroke starts (the arrow's foot, on the seated baby) and the face's kiss point.
inline constexpr eng::Vec2 kStrokeStart{529, 205};
inline constexpr eng::Vec2 kKissPoint{408, 400};
// One step of a stroke that advances a picture.
inline constexpr eng::Vec2 kUp{0, 11};
inline constexpr double kGrowSeconds = 3.0;

// A run whose settings file holds "levelNoSeq" = `level` before the level opens.
harness::LevelOptions withStoredLevel(int level);

// `count` moves of `step` each, one a frame, by finger `finger`.
struct Leg {
    int count;
    eng::Vec2 step;
};

std::string pictureName(int frame);
// The picture the stand-up picture shows now, as its number; -1 for another image.
int shownPicture(const HugsRun& run);

// Touches down at `from` and moves along the legs; returns where the finger is.
eng::Vec2 stroke(HugsRun& run, eng::Vec2 from, const std::vector<Leg>& legs, int finger = 0);
eng::Vec2 moveAlong(HugsRun& run, eng::Vec2 at, const std::vector<Leg>& legs, int finger = 0);

// The whole stand-up from the arrow's foot, lifted at picture 39, and the growth.
void standUp(HugsRun& run);
// `count` taps on the kiss point, `gap` seconds apart (none after the last).
void kiss(HugsRun& run, int count, double gap);

// Game time of the "sound" plays of `file`.
std::vector<double> playTimes(const HugsRun& run, const std::string& file);
// True when the picture is in the middle of its blink or the rewind.
bool pictureBusy(const HugsRun& run);

}  // namespace hugs_test
