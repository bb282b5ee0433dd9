// The closed book is picked up inside a zone of 200 x 200 screen points from its
// lower-left corner, whatever the window: on a large window its upper part is out
// of the zone, on a small one the zone reaches past the book.
#include "tests/bedtime/Evening.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

struct GrabCase {
    const char* name;
    eng::Size window;
    // The touch, in screen points: from the book's lower-left corner, or (when
    // `fromTop`) from the middle of its top edge.
    eng::Vec2 offset;
    bool fromTop;
    bool insideBook;  // what the case shows: the book's picture does not decide
    bool picksUp;
};

class GrabZone : public ::testing::TestWithParam<GrabCase> {};

TEST_P(GrabZone, TheZoneNotThePictureDecides) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    const GrabCase& c = GetParam();
    BedtimeRun run(kLevel, withStored(10, c.window));
    run.waitUntil([&] { return run.touchesOn(); }, 10, "touches on");
    eng::Sprite* book = run.level().piece(Piece::ClosedBook);
    eng::Rect box = BedtimeRun::worldBox(book);
    eng::Vec2 at = c.fromTop ? eng::Vec2{box.midX() + c.offset.x, box.maxY() + c.offset.y}
                             : eng::Vec2{box.minX() + c.offset.x, box.minY() + c.offset.y};
    ASSERT_EQ(box.containsPoint(at), c.insideBook) << "the case's point is where it means to be";

    run.down(at.x / eng::fx(), at.y / eng::fy());
    EXPECT_EQ(run.timesPlayed("tap button.mp3"), c.picksUp ? 1 : 0);
    EXPECT_EQ(run.level().piece(Piece::CarriedBook)->getOpacity(), c.picksUp ? 255 : 0);
    EXPECT_EQ(book->getOpacity(), c.picksUp ? 0 : 255);
}

INSTANTIATE_TEST_SUITE_P(
    Bedtime, GrabZone,
    ::testing::Values(
        GrabCase{"design_window_on_the_book", {768, 1024}, {20, 20}, false, true, true},
        GrabCase{"design_window_just_above_the_book", {768, 1024}, {20, 190}, false, false, true},
        GrabCase{"large_window_lower_corner", {1536, 2048}, {20, 20}, false, true, true},
        GrabCase{"large_window_upper_part", {1536, 2048}, {0, -20}, true, true, false},
        GrabCase{"small_window_beside_the_book", {384, 512}, {80, 150}, false, false, true},
        GrabCase{"small_window_above_the_zone", {384, 512}, {20, 210}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bedtime_test
