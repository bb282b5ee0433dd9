// The corner menu's level-list button leaves a second after its tap, and the
// evening goes on meanwhile: the crying may begin, a tap on the book may start
// the reading's loops, a tap on the lamp the snoring. None of them may play on
// over the level screen.
#include "tests/bedtime/Evening.h"

#include "Classes/SettingPannel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace bedtime_test {
namespace {

struct LeaveCase {
    const char* name;
    void (*reach)(BedtimeRun&);
    void (*meanwhile)(BedtimeRun&);  // in the second between the tap and the leave
    const char* loop;                // the loop that starts in that second
};

void nothing(BedtimeRun&) {}

void untilJustBeforeCrying(BedtimeRun& run) {
    run.waitUntil([&] { return run.now() >= 21.5; }, 25, "21.5 s");
}

void untilTheBookIsOnTheBed(BedtimeRun& run) {
    bringBookToBed(run);
    run.waitUntil([&] { return run.timesPlayed("turn the pages .mp3") == 1; }, 1, "page prompt");
}

void tapOnTheOpenBook(BedtimeRun& run) {
    eng::Vec2 at = inside(run.level().piece(Piece::OpenBook));
    run.tap(at.x, at.y);
}

void untilTheLampStep(BedtimeRun& run) {
    reachPutAwayStep(run);
    putAwayAndCover(run);
    run.waitUntil([&] { return run.timesPlayed("switch off the lamp .mp3") == 1; }, 1,
                  "the lamp prompt");
}

void tapOnTheLamp(BedtimeRun& run) {
    run.tap(kLampMarker.x, kLampMarker.y);
}

const LeaveCase kLeaveCases[] = {
    {"crying", untilJustBeforeCrying, nothing, "crying ani.mp3"},
    {"reading", untilTheBookIsOnTheBed, tapOnTheOpenBook, "page turn.mp3"},
    {"snoring", untilTheLampStep, tapOnTheLamp, "SNORING.mp3"},
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> audibleLoops(const BedtimeRun& run) {
    std::vector<std::string> loops;
    for (unsigned id : run.sound().playingEffects()) {
        if (run.sound().isEffectLooped(id)) loops.push_back(run.sound().effectFile(id));
    }
    return loops;
}

bool audibleLoop(const BedtimeRun& run, const std::string& file) {
    for (const std::string& loop : audibleLoops(run)) {
        if (loop == file) return true;
    }
    return false;
}

std::string runningLayer(const BedtimeRun& run) {
    return run.events("scene").back()["layer"];
}

class BedtimeLevelList : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(BedtimeLevelList, ALoopStartedInTheLastSecondStopsWithTheLevel) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    const LeaveCase& c = GetParam();
    BedtimeRun run(kLevel, withStored(10));
    c.reach(run);
    run.tapOn(p10_settingPannel->gear());
    run.wait(0.8);
    run.tapOn(p10_settingPannel->levelListButton());
    c.meanwhile(run);
    run.waitUntil([&] { return audibleLoop(run, c.loop); }, 1, "the loop starts");
    ASSERT_EQ(runningLayer(run), "phase10_SleepingView");
    run.waitUntil([&] { return runningLayer(run) == "levelscreen"; }, 1.1, "the level leaves");
    EXPECT_EQ(audibleLoops(run), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Loops, BedtimeLevelList, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bedtime_test
