// On the generated pack, every strip shows its first thumbnail once it has slid
// in, and its last one when scrolled fully left.
#include "tests/dressup/DressUpRun.h"

#include "Classes/MenuPanel.h"

#include <gtest/gtest.h>

namespace dressup_test {
namespace {

TEST(StripGeometry, FirstAndLastThumbnailsOfEveryStripComeIntoView) {
    ASSERT_TRUE(harness::hasGeneratedPack());
    DressUpRun run;
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        run.openCategory(c);
        EXPECT_GE(run.shownShare(c, 0), 0.9f);
        const int last = static_cast<int>(run.level().stripMenu(c)->getChildrenCount()) - 1;
        EXPECT_LT(run.shownShare(c, last), 0.1f) << "the row fits the view: nothing to scroll";
        run.scrollToEnd(c);
        EXPECT_GE(run.shownShare(c, last), 0.8f);
    }
}

// The view lies on the strip area the eyes ignore, at design (60, 96).
TEST(StripGeometry, TheOpenStripViewLiesOnTheStripArea) {
    DressUpRun run;
    run.openCategory(kCap);
    const eng::Rect view = run.level().strip(kCap)->visibleRect();
    EXPECT_NEAR(view.minX(), 60, 0.5);
    EXPECT_NEAR(view.minY(), 96, 0.5);
    EXPECT_NEAR(view.size.width, 600, 0.01);
    EXPECT_NEAR(view.size.height, 150, 0.01);
}

}  // namespace
}  // namespace dressup_test
