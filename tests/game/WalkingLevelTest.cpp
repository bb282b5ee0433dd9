/*
 * Walks level 1 by tapping the left and right footprints in turn, and checks the rules of the
 * walk: the alternation, the 0.5 s gate between steps, the opening seconds without input, the idle
 * animations, and the end at the fifteenth left step. steps() turns a short list such as L, wait
 * 0.6, R into script text for run(). The outcome is read from the level's counters, the stored
 * settings, the sounds played and the trace.
 */
#include "Classes/GameGlobals.h"
#include "Classes/PageScrollLayer.h"
#include "Classes/Phase1_toddle_trail.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "GameRun.h"
#include "engine/director/DesignCanvas.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

using WalkingLevel = GameRun;

// Script lines for footprint taps: "L" and "R" stand for the left and right footprint.
std::string steps(const std::vector<std::string>& lines) {
    // The level must already be running. Tap points are taken from the footprints as they stand
    // now, before any line of the returned script is played.
    auto* level = GameRun::running<Phase1_toddle_trail>();
    std::string script;
    for (const std::string& line : lines) {
        if (line == "L") {
            script += GameRun::tapOn(level->leftFootprint());
        } else if (line == "R") {
            script += GameRun::tapOn(level->rightFootprint());
        } else {
            // Only plain lines need a newline here; the text from tapOn already ends in one.
            script += line + "\n";
        }
    }
    return script;
}

TEST_F(WalkingLevel, TwentyNineAlternatingStepsCompleteItAndOpenLevelTwo) {
    launch({720, 1280});
    reachLevelScreen();
    reachLevelOne();
    auto* level = running<Phase1_toddle_trail>();
    float startY = level->baby()->getPositionY();
    EXPECT_FLOAT_EQ(startY, 438 * 1.25f);

    std::vector<std::string> walk;
    // Fourteen pairs make 28 steps, and 0.6 s between them clears the 0.5 s gate. The single L
    // further down is step 29, the fifteenth left one.
    for (int i = 0; i < 14; ++i) walk.insert(walk.end(), {"L", "wait 0.6", "R", "wait 0.6"});
    run(steps(walk));
    EXPECT_EQ(level->leftSteps(), 14);
    EXPECT_EQ(storedSettings().value("levelNoSeq", 0), 1) << "nothing is stored before the end";
    run(steps({"L"}));
    EXPECT_EQ(level->leftSteps(), 15);
    EXPECT_EQ(effectPlays("left leg.mp3"), 15);
    EXPECT_EQ(effectPlays("right leg.mp3"), 14);

    // Completion: progress stored and flushed, the corner menu hidden, touches off.
    EXPECT_EQ(storedSettings().value("levelNoSeq", 0), 2);
    auto store = events("store");
    // Finds the store event that writes level 2. The checks after it want a flush as the very next
    // event, with no other write in between.
    auto set = std::find_if(store.begin(), store.end(), [](const eng::Json& e) {
        return e["op"] == "set" && e["key"] == "levelNoSeq" && e["value"] == 2;
    });
    ASSERT_NE(set, store.end());
    ASSERT_NE(set + 1, store.end());
    EXPECT_EQ((*(set + 1))["op"], "flush");
    EXPECT_TRUE(p1_settingpanel->isHidden());
    EXPECT_FALSE(level->isTouchEnabled());
    EXPECT_EQ(effectPlays("wow you almost learnt it.mp3"), 1);
    EXPECT_EQ(withImage(level, "Gift_View_Done_Particle.plist").size(), 1u);

    run("wait 1.5");
    // 290 * 1.25 = 362.5, so the whole walk takes the baby from 547.5 down to 185.
    EXPECT_FLOAT_EQ(level->baby()->getPositionY(), startY - 290 * 1.25f);

    // 1.5 + 3.3 = 4.8 s after the last step the level must still be there, and 0.4 s later, at 5.2
    // s, the level screen must have replaced it. From then on the level pointer must not be used.
    run("wait 3.3");
    EXPECT_EQ(running<Phase1_toddle_trail>(), level)
        << "still celebrating 4.8 s after the last step";
    run("wait 0.4");
    auto* levels = running<levelscreen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->scrollLayer()->currentPage(), 2) << "the levels 1-6 page";
    EXPECT_EQ(levels->tile(2)->getOpacity(), 255);
    EXPECT_EQ(levels->tile(3)->getOpacity(), 150);
}

// The system can take the fifteenth step's finger away (the app leaving the
// foreground): that touch still ends the walk as a lifted one would.
TEST_F(WalkingLevel, ACancelledFifteenthStepStillCompletesTheLevel) {
    launch();
    reachLevelScreen();
    reachLevelOne();
    auto* level = running<Phase1_toddle_trail>();
    std::vector<std::string> walk;
    for (int i = 0; i < 14; ++i) walk.insert(walk.end(), {"L", "wait 0.6", "R", "wait 0.6"});
    run(steps(walk));
    std::string tap = tapOn(level->leftFootprint());
    // tapOn gives "tap x y" and a newline. The part from the first blank on is reused, so the
    // script becomes "down x y" and "cancel x y" at the same point.
    std::string point = tap.substr(tap.find(' '));
    run("down" + point + "cancel" + point);
    EXPECT_EQ(level->leftSteps(), 15);
    EXPECT_EQ(effectPlays("wow you almost learnt it.mp3"), 1);
    EXPECT_EQ(storedSettings().value("levelNoSeq", 0), 2);
    EXPECT_FALSE(level->isTouchEnabled());
    run("wait 5.1");
    EXPECT_NE(running<levelscreen>(), nullptr);
}

TEST_F(WalkingLevel, TapsOutsideTheAlternationOrTheGateAreIgnored) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        int leftSteps;
        int walkState;
    };
    // walkState is 0 before the first step, 1 after a left and 2 after a right. In the fourth row
    // the R at 0.3 s is ignored and the one at 0.6 s counts, so an ignored tap must not start the
    // gate again.
    const Case cases[] = {
        {"the right footprint first", {"R"}, 0, 0},
        {"two lefts in a row", {"L", "wait 0.6", "L"}, 1, 1},
        {"a right within 0.5 s of the last step", {"L", "wait 0.3", "R"}, 1, 1},
        {"the right after the gate opens", {"L", "wait 0.3", "R", "wait 0.3", "R"}, 1, 2},
        {"a tap on neither footprint", {"tap 384 700"}, 0, 0},
    };
    launch();
    reachLevelScreen();
    for (const Case& c : cases) {
        // Each case enters the level anew, so the counters start from 0 and the level pointer has
        // to be fetched again.
        reachLevelOne();
        auto* level = running<Phase1_toddle_trail>();
        run(steps(c.script));
        EXPECT_EQ(level->leftSteps(), c.leftSteps) << c.what;
        EXPECT_EQ(level->walkState(), c.walkState) << c.what;
        // With no step taken, the left footprint must still be running its hint action.
        if (c.leftSteps == 0) {
            EXPECT_GT(level->leftFootprint()->getNumberOfRunningActions(), 0u)
                << c.what << ": left keeps hinting";
        }
        run("wait 1\nback\nwait 1.2");  // leave through the corner menu for the next case
    }
}

TEST_F(WalkingLevel, TapsDuringTheFirstTwoAndAHalfSecondsAreIgnored) {
    launch();
    reachLevelScreen();
    // Opens the level by its tile instead of reachLevelOne, after which steps already count. The
    // first tap then falls about 1 s in and is ignored.
    run(tapOn(running<levelscreen>()->tile(1)) + "wait 1.0");
    auto* level = running<Phase1_toddle_trail>();
    ASSERT_NE(level, nullptr);
    run(steps({"L"}));
    EXPECT_EQ(level->leftSteps(), 0);
    EXPECT_EQ(effectPlays("left leg.mp3"), 0);
    // 1.0 + 1.6 = 2.6 s, just past the 2.5 s without input, so the same tap now counts.
    run(steps({"wait 1.6", "L"}));
    EXPECT_EQ(level->leftSteps(), 1);
}

TEST_F(WalkingLevel, IdleCycleFollowsTheWalkState) {
    launch();
    reachLevelScreen();
    reachLevelOne();
    auto* level = running<Phase1_toddle_trail>();
    // One step and then 6 s without a touch, long enough for four idle animations to be queued
    // behind it.
    run(steps({"L", "wait 6"}));
    std::vector<std::string> queued;
    for (const auto& e : events("anim")) {
        // Other skeletons may write to the same trace, so only animations queued on the baby's own
        // node are kept.
        if (e["op"] == "add" && e["node"] == level->baby()->id()) queued.push_back(e["name"]);
    }
    // The step, then blink (0.8 s), idle (1.2 s later), funny move (2.4 s after the idle), blink
    // again.
    auto step = std::find(queued.begin(), queued.end(), "walk_left");
    ASSERT_NE(step, queued.end());
    // What the baby queued before the step is cut off, so the cycle is compared from walk_left on.
    std::vector<std::string> after(step, queued.end());
    // Must stop the test when there are fewer than five, since begin() + 5 would run past the end.
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 5),
              (std::vector<std::string>{"walk_left", "walk_left_idel_eyeblink", "walk_left_idel",
                                        "walk_left_idel_eyeblink", "walk_left_idel_funny_movmet"}));
}

}  // namespace
