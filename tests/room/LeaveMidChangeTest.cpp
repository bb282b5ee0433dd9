// The level-list button leaves a second after its tap; a loop the baby starts
// in that second must not follow the child onto the level screen.
#include "tests/room/RoomRun.h"

#include "Classes/levelscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace room_test;

constexpr eng::Vec2 kGear{695, 936};
constexpr eng::Vec2 kLevelList{695, 834};

std::vector<std::string> loopsAudible(const RoomRun& run) {
    std::vector<std::string> loops;
    for (unsigned id : run.sound().playingEffects()) {
        if (run.sound().isEffectLooped(id)) loops.push_back(run.sound().effectFile(id));
    }
    return loops;
}

TEST(RoomLeaveMidChange, AClapStartedAfterTheLevelListTapDoesNotLoopOnTheLevelScreen) {
    RoomRun run(8);
    waitForBedStrip(run);
    run.tap(kGear.x, kGear.y);
    run.wait(0.5);
    tapThumbnail(run, 202);
    run.tap(kLevelList.x, kLevelList.y);
    // The change lands 0.5 s after the thumbnail and the clap loops start with it.
    run.waitUntil([&] { return !loopsAudible(run).empty(); }, 0.8, "the clap after the change");
    ASSERT_NE(dynamic_cast<room_decoration*>(&run.layer()), nullptr) << "still in the room";
    run.waitUntil([&] { return dynamic_cast<levelscreen*>(&run.layer()) != nullptr; }, 1.1,
                  "the level screen");
    run.wait(0.1);
    EXPECT_EQ(loopsAudible(run), std::vector<std::string>{});
}

}  // namespace
