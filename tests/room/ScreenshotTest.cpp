// Two pictures of the level for review: the room after four changes with the
// wall strip open, and the clapping baby right after a change.
#include "tests/room/RoomRun.h"

#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace room_test;

// Without the generated pack the test counts as skipped, not failed.
TEST(RoomScreenshots, FourChangesWithTheWallStripThenTheClap) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated asset pack";
    RoomRun run(8);
    room_decoration& level = run.level();
    waitForBedStrip(run);
    tapThumbnail(run, 204);
    // A change lands about 0.5 s after its tap, so 1.6 s lets this one finish before the next
    // category opens.
    run.wait(1.6);
    // Each pair is a category and a thumbnail's place in it; tagOf turns the place into the tag to
    // tap. These three changes and the bed make the four expected below.
    for (const auto& [c, k] : {std::pair{3, 4}, {4, 3}, {7, 2}}) {
        openCategory(run, c);
        tapThumbnail(run, roomCategory(c).tagOf(k));
        run.wait(1.6);
    }
    // Opening category 5 only shows its strip, so the count stays at 4 until thumbnail 604 is
    // tapped.
    openCategory(run, 5);
    run.wait(2);
    EXPECT_EQ(level.changedCount(), 4);
    EXPECT_TRUE(level.strip(5)->isVisible());
    EXPECT_EQ(level.roomObject(1)->imageName(), "phase8_bedFront4.png");
    EXPECT_EQ(level.roomObject(4)->imageName(), "phase8_Floor3.png");
    const auto changedRoom = harness::screenshotPath("room_four_changes_wall_strip.png");
    ASSERT_TRUE(run.screenshot(changedRoom));
    EXPECT_GT(std::filesystem::file_size(changedRoom), 0u);

    tapThumbnail(run, 604);
    run.waitUntil([&] { return level.clappingBaby()->isVisible(); }, 0.7, "the clap");
    // The clap must still be showing 0.3 s after it appeared, so the picture is not taken on its
    // first frame.
    run.wait(0.3);
    ASSERT_TRUE(level.clappingBaby()->isVisible());
    EXPECT_FALSE(level.baby()->isVisible());
    EXPECT_EQ(level.roomObject(5)->imageName(), "phase8_ipad_Wall4.png");
    const auto clap = harness::screenshotPath("room_clapping_baby.png");
    ASSERT_TRUE(run.screenshot(clap));
    EXPECT_GT(std::filesystem::file_size(clap), 0u);
}

}  // namespace
