// Leaving the bath by the corner menu or the back key, whatever the baby is
// doing: the level screen comes and no loop of the bath plays on over it.
#include "tests/bath/BathRun.h"

#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace bath_test {
namespace {

// The baby's looped sounds: the cry and the two clapping loops.
constexpr const char* kLoops[] = {"crying ani.mp3", "BABY clapping ani.mp3",
                                  "BABY clapping AMILE ani.mp3"};

// Runs of the baby's loops sounding now.
int loopsSounding(const BathRun& run) {
    int n = 0;
    for (unsigned id : run.sound().playingEffects()) {
        n += std::find(std::begin(kLoops), std::end(kLoops), run.sound().effectFile(id)) !=
             std::end(kLoops);
    }
    return n;
}

void openTheCornerMenu(BathRun& run) {
    run.waitForTouches();
    run.tapOn(setting->gear());
    run.wait(1);
}

// The level-list button leaves one second after its tap; a loop that starts in
// that second must not outlive the level.
void leaveByTheLevelList(BathRun& run) {
    run.tapOn(setting->levelListButton());
}

void leaveByTheBackKey(BathRun& run) {
    run.back();
}

struct LeaveCase {
    const char* what;
    const char* loop;
    // Brings the run to a moment just before `loop` starts, the menu open.
    std::function<void(BathRun&)> prepare;
    std::function<void(BathRun&)> leave;
};

// The untouched baby cries (looped) from 25 s on.
void untilTheCry(BathRun& run) {
    openTheCornerMenu(run);
    run.waitUntil([&run] { return loopsSounding(run) > 0; }, 26, "the cry");
}

// A happy, calm baby claps (two loops) 1.5 s after the last wipe of the towel.
void untilJustBeforeTheClap(BathRun& run) {
    openTheCornerMenu(run);
    run.soapAll();
    run.rinseSoap();
    ASSERT_TRUE(run.level().happy());
    run.showerFace(20);
    run.waitUntil([&run] { return run.level().towelEnabled(); }, 3, "the towel comes on");
    run.hold(run.layout().towel);
    eng::Vec2 drops = run.shownAt(run.level().boneSprites().faceDrops());
    run.rub({drops.x, drops.y - 100}, 151);
    run.lift();
    ASSERT_TRUE(run.level().marks().faceWiped);
    run.wait(0.7);
}

const LeaveCase kCases[] = {
    {"level list just before the clap", "BABY clapping ani.mp3", untilJustBeforeTheClap,
     leaveByTheLevelList},
    {"level list while crying", "crying ani.mp3", untilTheCry, leaveByTheLevelList},
    {"back key while crying", "crying ani.mp3", untilTheCry, leaveByTheBackKey},
};

TEST(BathLeaving, NoLoopOfTheBathPlaysOnTheLevelScreen) {
    for (const LeaveCase& c : kCases) {
        SCOPED_TRACE(c.what);
        BathRun run;
        c.prepare(run);
        c.leave(run);
        run.waitUntil([&run] { return dynamic_cast<levelscreen*>(&run.layer()) != nullptr; }, 1.2,
                      "the level screen");
        run.wait(0.1);
        // The loop did start before the level left: the case probes what it says.
        EXPECT_GE(run.timesPlayed(c.loop), 1);
        EXPECT_EQ(loopsSounding(run), 0);
    }
}

}  // namespace
}  // namespace bath_test
