/*
 * Starts the Food_View level and expects mood 0 after a wait.
 */
#include "Classes/Food_View.h"
#include "tests/harness/LevelRun.h"

#include <gtest/gtest.h>

TEST(FeedingSmoke, Opens) {
    harness::LevelRun<Food_View> run(5);
    run.wait(1);
    EXPECT_EQ(run.level().mood(), 0);
}
