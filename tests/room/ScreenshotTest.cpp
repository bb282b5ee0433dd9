#include "Classes/room_decoration.h"
#include "tests/harness/LevelRun.h"

#include <gtest/gtest.h>

namespace {
TEST(RoomScreenshot, Explore) {
    harness::LevelRun<room_decoration> run(8);
    run.wait(2.5);
    run.screenshot(harness::screenshotPath("room_explore1.png"));
    run.tap(190, 167);
    run.wait(1.5);
    run.screenshot(harness::screenshotPath("room_explore2.png"));
}
}  // namespace
