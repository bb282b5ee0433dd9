// Two headless pictures to look at: the fully dressed baby with the shoes strip
// open and scrolled, and the cap strip on a tall phone window.
#include "tests/dressup/DressUpRun.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dressup_test {
namespace {

TEST(Screenshots, TheBabyInAllFiveGarmentsWithTheShoesStripScrolled) {
    DressUpRun run;
    run.waitForVoice();
    const int items[] = {1, 2, 0, 2, 1};
    for (int c = 1; c <= 5; ++c) run.tapThumbnail(c, items[c - 1]);
    run.dragStrip(kShoes, -300);
    run.wait(1);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_TRUE(run.level().garment(c)->isVisible());
        EXPECT_EQ(run.level().garment(c)->getOpacity(), 255);
    }
    EXPECT_LT(run.stripOffset(kShoes), -250);
    const auto file = harness::screenshotPath("dressup_all_garments.png");
    ASSERT_TRUE(run.screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Screenshots, TheCapStripOnATallPhone) {
    harness::LevelOptions options;
    options.window = {720, 1280};
    DressUpRun run(options);
    run.openCategory(kCap);
    // The strip's view stays inside the window and shows its first thumbnail whole.
    const eng::Rect view = run.level().strip(kCap)->visibleRect();
    EXPECT_GE(view.minX(), 0);
    EXPECT_LE(view.maxX(), 720);
    EXPECT_GE(run.shownShare(kCap, 0), 0.9f);
    const auto file = harness::screenshotPath("dressup_cap_strip_720x1280.png");
    ASSERT_TRUE(run.screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace dressup_test
