// Leaving in the middle of play: the corner menu's level-list button (which
// leaves a second after its tap) and the back key, at the moments a child
// picks. The level screen never inherits a sound from the level.
#include "Classes/SettingPannel.h"
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hugs_test {
namespace {

constexpr int kSecondFinger = 1;

enum class Exit { LevelList, BackKey };

struct LeaveCase {
    const char* name;
    std::function<void(HugsRun&)> before;
    Exit exit;
    bool loopBefore;  // an eye-roll loop plays when the child leaves
};

void tapWith(HugsRun& run, const eng::Node* node, int finger) {
    eng::Vec2 at = HugsRun::designCentre(node);
    run.down(at.x, at.y, finger);
    run.up(at.x, at.y, finger);
}

// The stroke finger stays down while another finger works the menu.
void holdAStroke(HugsRun& run) {
    run.wait(1.2);  // the corner menu takes the back key from 1 s on
    stroke(run, kStrokeStart, {{10, kUp}});
}

const LeaveCase kLeaveCases[] = {
    // The 5 s idle rolls the eyes with its loop. (The level-list tap is a touch
    // of the layer too, so it puts the next idle 6 s off: none starts in the
    // second the menu waits.)
    {"eyeRolling",
     [](HugsRun& run) {
         run.forceRandom({2});
         run.wait(5.2);
     },
     Exit::LevelList, true},
    {"midStrokeByList", holdAStroke, Exit::LevelList, false},
    {"growingByList",
     [](HugsRun& run) {
         run.wait(1.2);
         eng::Vec2 end = stroke(run, kStrokeStart, {{Hugs_view::kLastFrame, kUp}});
         run.up(end.x, end.y);
         run.wait(1);
     },
     Exit::LevelList, false},
    {"kissingByList",
     [](HugsRun& run) {
         run.forceRandom({2});
         run.wait(5.2);
         standUp(run);
         kiss(run, 5, 0.5);
     },
     Exit::LevelList, true},
    {"midStrokeByBack", holdAStroke, Exit::BackKey, false},
    // The menu is hidden while the baby celebrates: only the back key leaves.
    {"celebratingWithARoll",
     [](HugsRun& run) {
         run.forceRandom({2});
         run.wait(5.3);
         standUp(run);
         kiss(run, 20, 0.5);
         run.wait(1);
     },
     Exit::BackKey, true},
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> audibleLoops(const HugsRun& run) {
    std::vector<std::string> loops;
    for (unsigned id : run.sound().playingEffects()) {
        if (run.sound().isEffectLooped(id)) loops.push_back(run.sound().effectFile(id));
    }
    return loops;
}

bool onLevelScreen(const HugsRun& run) {
    return run.events("scene").back()["layer"] == "levelscreen";
}

class HugsLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(HugsLeave, NoLoopPlaysOnTheLevelScreen) {
    const LeaveCase& c = GetParam();
    HugsRun run(kLevel);
    c.before(run);
    ASSERT_EQ(run.events("scene").back()["layer"], "Hugs_view");
    ASSERT_EQ(audibleLoops(run).empty(), !c.loopBefore);
    if (c.exit == Exit::BackKey) {
        run.back();
    } else {
        tapWith(run, spHug->gear(), kSecondFinger);
        run.wait(0.8);
        tapWith(run, spHug->levelListButton(), kSecondFinger);
    }
    run.waitUntil([&run] { return onLevelScreen(run); }, 1.1, "the level leaves");
    run.up(kStrokeStart.x, kStrokeStart.y);  // the stroke finger, if any, lifts on the new screen
    run.wait(0.5);
    EXPECT_EQ(audibleLoops(run), std::vector<std::string>{});
    EXPECT_TRUE(onLevelScreen(run));
}

INSTANTIATE_TEST_SUITE_P(Moments, HugsLeave, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hugs_test
