/*
 * Builds level 8 and checks that category 1 is open after 1.2 s.
 */
#include "Classes/room_decoration.h"
#include "tests/harness/LevelRun.h"

#include <gtest/gtest.h>

namespace {
TEST(RoomBuild, Opens) {
    harness::LevelRun<room_decoration> run(8);
    run.wait(1.2);
    EXPECT_EQ(run.level().openCategory(), 1);
}
}  // namespace
