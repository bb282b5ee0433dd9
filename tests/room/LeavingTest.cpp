// Leaving the level stops the baby's looping sounds, whatever it is doing.
#include "tests/room/RoomRun.h"

#include "Classes/levelscreen.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace room_test;

constexpr eng::Vec2 kGear{695, 936};
constexpr eng::Vec2 kLevelList{695, 834};

// Clap loops are matched by the start of their name and the cry by its whole name. Speech or other
// effects may go on sounding without failing the test.
std::vector<std::string> babyLoopsAudible(const RoomRun& run) {
    std::vector<std::string> loops;
    for (const std::string& file : run.audibleEffects()) {
        if (file.starts_with("BABY clapping") || file == "crying ani.mp3") loops.push_back(file);
    }
    return loops;
}

// Returns while the clapping baby is on screen, so the caller can leave in the middle of the clap.
void clap(RoomRun& run) {
    waitForBedStrip(run);
    tapThumbnail(run, 202);
    run.waitUntil([&] { return run.level().clappingBaby()->isVisible(); }, 0.7, "the clap");
}

TEST(RoomLeaving, TheWayOutStopsTheBabysLoops) {
    struct Case {
        const char* what;
        std::function<void(RoomRun&)> before;
        std::function<void(RoomRun&)> leave;
    };
    auto back = [](RoomRun& run) { run.back(); };
    auto levelList = [](RoomRun& run) {
        run.tap(kLevelList.x, kLevelList.y);
        run.wait(1.1);
    };
    const Case cases[] = {
        {"the back key during a clap", clap, back},
        {"the level-list button during a clap",
         [](RoomRun& run) {
             // The fan is opened before the clap because the level-list button is reached through
             // it. These waits pass 2.1 s, so clap taps its thumbnail without waiting again.
             run.wait(1.2);
             run.tap(kGear.x, kGear.y);
             run.wait(1);
             clap(run);
         },
         levelList},
        {"the back key during the long cry", [](RoomRun& run) { run.wait(53); }, back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(8);
        c.before(run);
        // Without a loop sounding beforehand, the silence checked after leaving would prove
        // nothing.
        ASSERT_FALSE(babyLoopsAudible(run).empty());
        c.leave(run);
        run.wait(0.1);
        EXPECT_NE(dynamic_cast<levelscreen*>(&run.layer()), nullptr);
        EXPECT_TRUE(babyLoopsAudible(run).empty());
    }
}

}  // namespace
