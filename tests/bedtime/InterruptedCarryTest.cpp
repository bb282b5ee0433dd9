// A carry interrupted the way a child does it, at either book step: the app
// sent away mid-carry, or a second finger that lands and lifts while the first
// holds the book. The book goes home, the corner menu comes back, and the
// evening can still be finished from there.
#include "tests/bedtime/Evening.h"

#include "Classes/SettingPannel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace bedtime_test {
namespace {

constexpr int kSecondFinger = 1;
// Where the book is carried to: clear of every marker of the evening.
constexpr eng::Vec2 kCarriedTo{150, 850};

struct CarryStep {
    void (*reach)(BedtimeRun&);
    Piece book;  // where the finger picks the book up
    float v;     // how high in that picture
    Piece home;  // the picture that comes back when the carried book goes
    void (*finish)(BedtimeRun&);
};

void finishFromTheBookStep(BedtimeRun& run) {
    playWholeEvening(run);
}

void finishFromThePutAwayStep(BedtimeRun& run) {
    putAwayAndCover(run);
    switchOffLamp(run);
    run.wait(11.5);
}

const CarryStep kToTheBed{reachBookStep, Piece::ClosedBook, 0.25f, Piece::ClosedBook,
                          finishFromTheBookStep};
const CarryStep kAway{reachPutAwayStep, Piece::OpenBook, 0.5f, Piece::OpenBook,
                      finishFromThePutAwayStep};

void appSentAway(BedtimeRun& run) {
    run.background();
    run.wait(1.0);
    run.foreground();
}

void secondFingerLandsAndLifts(BedtimeRun& run) {
    run.down(kNowhere.x, kNowhere.y, kSecondFinger);
    run.up(kNowhere.x, kNowhere.y, kSecondFinger);
}

struct CarryCase {
    const char* name;
    const CarryStep* step;
    void (*interrupt)(BedtimeRun&);
};

const CarryCase kCases[] = {
    {"toTheBedAppSentAway", &kToTheBed, appSentAway},
    {"toTheBedSecondFinger", &kToTheBed, secondFingerLandsAndLifts},
    {"awayAppSentAway", &kAway, appSentAway},
    {"awaySecondFinger", &kAway, secondFingerLandsAndLifts},
};

void PrintTo(const CarryCase& c, std::ostream* os) {
    *os << c.name;
}

class InterruptedCarry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(InterruptedCarry, TheBookGoesHomeAndTheEveningEnds) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    const CarryCase& c = GetParam();
    BedtimeRun run(kLevel, withStored(10));
    c.step->reach(run);
    eng::Vec2 at = inside(run.level().piece(c.step->book), 0.5f, c.step->v);
    run.down(at.x, at.y);
    run.move(kCarriedTo.x, kCarriedTo.y);
    ASSERT_EQ(run.level().piece(Piece::CarriedBook)->getOpacity(), 255) << "carried";
    ASSERT_TRUE(p10_settingPannel->isHidden());

    c.interrupt(run);
    run.wait(0.5);
    EXPECT_EQ(run.level().piece(Piece::CarriedBook)->getOpacity(), 0);
    EXPECT_EQ(run.level().piece(c.step->home)->getOpacity(), 255) << "the book is home";
    EXPECT_FALSE(p10_settingPannel->isHidden());
    // The first finger, if still down, carries nothing now.
    run.move(kCarriedTo.x + 20, kCarriedTo.y);
    run.up(kCarriedTo.x + 20, kCarriedTo.y);
    EXPECT_EQ(run.level().piece(Piece::CarriedBook)->getOpacity(), 0);

    c.step->finish(run);
    EXPECT_EQ(run.events("scene").back().value("layer", ""), "levelscreen");
    EXPECT_EQ(run.storedLevelOnDisk(), 11);
}

INSTANTIATE_TEST_SUITE_P(Bedtime, InterruptedCarry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bedtime_test
