#pragma once
// What the room level's tests share: finding a thumbnail by its tag, opening a
// category, and reading changes, claps and the baby's animations off the trace.
#include "Classes/room_decoration.h"
#include "tests/harness/LevelRun.h"

#include <string>
#include <vector>

namespace eng {
class MenuItem;
}

namespace room_test {

using RoomRun = harness::LevelRun<room_decoration>;

// The thumbnail carrying `tag`; fails the test when no strip holds one.
eng::MenuItem* thumbnail(const RoomRun& run, int tag);
// The centre of a thumbnail in design points.
eng::Vec2 thumbnailCentre(const RoomRun& run, int tag);
// Taps the button of category c and lets the strip's slide-in finish.
void openCategory(RoomRun& run, int c);
// Waits until the bed strip has opened by itself and slid in.
void waitForBedStrip(RoomRun& run);
// Taps a thumbnail's centre.
void tapThumbnail(RoomRun& run, int tag);
// Changes landed so far: each one adds one sparkle to the scene.
int changes(const RoomRun& run);
// Effects started (`op` play) with this file at or after `from` seconds.
int plays(const RoomRun& run, const std::string& file, double from = 0);
// The animation calls on one skeleton node at or after `from`, as "op name" or
// "time_scale v" lines.
std::vector<std::string> animCalls(const RoomRun& run, const eng::Node* node, double from = 0);
// The baby steps at game time t, in order: animation calls on `node` and "stop_all".
std::vector<std::string> callsAt(const RoomRun& run, const eng::Node* node, double t);
// The time of the first event of kind `ev` at or after `from` matching `op` (and
// `what`: the file, the animation or the key); -1 when there is none.
double firstTime(const RoomRun& run, const std::string& ev, const std::string& op,
                 const std::string& what, double from = 0);

}  // namespace room_test
