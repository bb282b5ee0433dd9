// A book put down elsewhere goes back, and whatever the finger does next finds it
// in the hand: a quick second pick-up keeps it there, and a touch the system
// takes away (the app leaving the foreground) puts it back like a drop.
#include "tests/bedtime/Evening.h"

#include "Classes/SettingPannel.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

// A step of the evening: how to reach it, how its book is picked up (returning the
// touch point) and which picture stands for the book while it is in the hand.
struct StepCase {
    const char* name;
    void (*reach)(BedtimeRun&);
    eng::Vec2 (*pickUp)(BedtimeRun&);
    Piece home;  // the picture that comes back when the carried book goes
};

eng::Vec2 downOn(BedtimeRun& run, Piece piece, float v) {
    eng::Vec2 at = inside(run.level().piece(piece), 0.5f, v);
    run.down(at.x, at.y);
    return at;
}

eng::Vec2 pickClosedBook(BedtimeRun& run) {
    return downOn(run, Piece::ClosedBook, 0.25f);
}

eng::Vec2 pickOpenBook(BedtimeRun& run) {
    return downOn(run, Piece::OpenBook, 0.5f);
}

class QuickPickUp : public ::testing::TestWithParam<StepCase> {};

TEST_P(QuickPickUp, TheBookInTheHandStaysThereAtTheFinger) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    const StepCase& c = GetParam();
    BedtimeRun run(kLevel, withStored(10));
    c.reach(run);
    eng::Sprite* carried = run.level().piece(Piece::CarriedBook);
    c.pickUp(run);
    run.move(kNowhere.x, kNowhere.y);
    run.up(kNowhere.x, kNowhere.y);
    run.wait(0.1);  // the book is on its way back

    eng::Vec2 finger = c.pickUp(run);
    eng::Vec2 placed = BedtimeRun::designPosition(carried);
    EXPECT_NEAR(placed.x, finger.x, 0.01) << "in the hand at once, where the finger is";
    EXPECT_NEAR(placed.y, finger.y, 0.01);
    run.wait(0.3);
    EXPECT_EQ(carried->getOpacity(), 255);
    EXPECT_EQ(run.level().piece(c.home)->getOpacity(), 0);
    placed = BedtimeRun::designPosition(carried);
    EXPECT_NEAR(placed.x, finger.x, 0.01) << "the way back does not pull it from the hand";
    EXPECT_NEAR(placed.y, finger.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Bedtime, QuickPickUp,
    ::testing::Values(StepCase{"to_the_bed", reachBookStep, pickClosedBook, Piece::ClosedBook},
                      StepCase{"away", reachPutAwayStep, pickOpenBook, Piece::OpenBook}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BedtimeCancel, TheBackgroundPutsTheHeldBookBackAndTheEveningGoesOn) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    pickUpBook(run);
    run.move(500, 450);
    ASSERT_TRUE(p10_settingPannel->isHidden());
    run.background();
    run.wait(1.0);
    run.foreground();
    run.wait(0.5);

    EXPECT_EQ(run.level().piece(Piece::ClosedBook)->getOpacity(), 255) << "the book is home";
    EXPECT_EQ(run.level().piece(Piece::CarriedBook)->getOpacity(), 0);
    EXPECT_FALSE(p10_settingPannel->isHidden());
    EXPECT_TRUE(p10_settingPannel->gear()->isVisible());
    playWholeEvening(run);
    EXPECT_EQ(run.timesPlayed("tap button.mp3"), 2) << "the next pick-up works";
    EXPECT_GT(firstTime(run, "scene", "replace"), 0);
    EXPECT_EQ(run.events("scene").back().value("layer", ""), "levelscreen");
}

}  // namespace
}  // namespace bedtime_test
