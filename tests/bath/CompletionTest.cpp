// Twelve marks over seven tasks complete the bath once, in any order the
// gates allow; progress is stored through the one completion rule.
#include "tests/bath/BathRun.h"

#include "Classes/BoneSprite.h"
#include "Classes/SettingPannel.h"
#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bath_test {
namespace {

constexpr const char* kFullScreen = "Full_Screen_Particle.plist";

// Reads the run's recorded particle events, so a burst that is already over still counts; an event
// with no file field is passed over through the default.
std::vector<eng::Json> fullScreenBursts(const BathRun& run) {
    std::vector<eng::Json> out;
    for (const eng::Json& e : run.events("particle")) {
        if (e.value("file", "") == kFullScreen) out.push_back(e);
    }
    return out;
}

struct StoreWrites {
    std::vector<int> values;
    int flushes = 0;
};

// Keeps the levels written in order, but counts each flush whatever was set before it. That is how
// a run can show no level write and still one flush.
StoreWrites levelWrites(const BathRun& run) {
    StoreWrites w;
    for (const eng::Json& e : run.events("store")) {
        if (e["op"] == "set" && e["key"] == "levelNoSeq") w.values.push_back(e["value"].get<int>());
        if (e["op"] == "flush") ++w.flushes;
    }
    return w;
}

// With the towel last, a wait is enough to see the completion; a tap in that place would need one
// more touch.
const std::vector<Task> kTowelLast = {Task::Water,     Task::Pink,    Task::Legs, Task::Soap,
                                      Task::SoapRinse, Task::Shampoo, Task::Towel};

// A failed ASSERT here returns from this helper only, so the calling test goes on. The check
// before each task catches a completion that comes too early, with marks still open.
void doAll(BathRun& run, const std::vector<Task>& order) {
    run.waitForTouches();
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(fullScreenBursts(run).empty()) << "completed before " << taskName(order[i]);
        run.doTask(order[i]);
    }
}

TEST(BathCompletion, LastMarkCelebratesOneSecondLaterAndOpensLevelThree) {
    BathRun run;
    doAll(run, {Task::Water, Task::Pink, Task::Legs, Task::Soap, Task::SoapRinse, Task::Shampoo});
    // Six tasks set ten marks; the two zeros are the towel's, moved and face wiped.
    ASSERT_EQ(marksLine(run.level().marks()), "111111111100");
    // The towel: wipe until the last mark is set, noting when.
    run.showerFace(20);
    run.waitUntil([&] { return run.level().towelEnabled(); }, 3, "towel on");
    run.hold(run.layout().towel);
    eng::Vec2 drops = run.shownAt(run.level().boneSprites().faceDrops());
    double lastMark = -1;
    // The first move only lays the towel on the face, so 150 wipes take 151 moves and the limit of
    // 160 leaves a few spare. If the mark never comes, lastMark stays -1 and the assertion below
    // stops the test.
    for (int i = 0; i < 160 && lastMark < 0; ++i) {
        run.move(drops.x + (i % 2) * 3, drops.y - 100);
        if (run.level().marks().faceWiped) lastMark = run.now();
    }
    ASSERT_GT(lastMark, 0) << "the face was never wiped dry";
    run.wait(1.5);

    auto bursts = fullScreenBursts(run);
    ASSERT_EQ(bursts.size(), 1u);
    // The tolerance is two frames at 60 per second, about 0.033 s.
    EXPECT_NEAR(bursts[0]["t"].get<double>() - lastMark, 1.0, 2.0 / 60);
    EXPECT_NEAR(bursts[0]["x"].get<double>(), 384 * eng::fx(), 0.5);
    EXPECT_NEAR(bursts[0]["y"].get<double>(), 1100 * eng::fy(), 0.5);
    StoreWrites writes = levelWrites(run);
    EXPECT_EQ(writes.values, std::vector<int>{3});
    EXPECT_GE(writes.flushes, 1);
    EXPECT_EQ(run.storedLevelOnDisk(), 3);
    // The corner menu presents the completion; the colour stays done.
    EXPECT_TRUE(setting && setting->isOpen());
    EXPECT_EQ(marksLine(run.level().marks()), "010000000000");
    // Nothing re-arms the scrubbing, so the level cannot complete again.
    run.scrubLegs();
    run.wait(2);
    EXPECT_EQ(fullScreenBursts(run).size(), 1u);
}

// A stored 2 is raised by a single write of 3. A stored 5 is already higher, so no level is
// written, yet a flush still happens and 5 stays on disk.
TEST(BathCompletion, StoredProgressIsNeverLowered) {
    struct Case {
        int stored;
        std::vector<int> sets;
        int onDisk;
    };
    for (const Case& c : {Case{2, {3}, 3}, Case{5, {}, 5}}) {
        SCOPED_TRACE(c.stored);
        BathRun run({.storedLevel = c.stored});
        doAll(run, kTowelLast);
        run.wait(1.5);
        ASSERT_EQ(fullScreenBursts(run).size(), 1u);
        StoreWrites writes = levelWrites(run);
        EXPECT_EQ(writes.values, c.sets);
        EXPECT_GE(writes.flushes, 1);
        EXPECT_EQ(run.storedLevelOnDisk(), c.onDisk);
    }
}

// Soap comes before its rinse in each order; the other tasks change places, and the three orders
// end on water, legs and shampoo.
TEST(BathCompletion, EveryOrderTheGatesAllowCompletes) {
    const std::vector<std::vector<Task>> orders = {
        {Task::Towel, Task::Shampoo, Task::Soap, Task::SoapRinse, Task::Legs, Task::Pink,
         Task::Water},
        {Task::Soap, Task::Shampoo, Task::Towel, Task::Water, Task::SoapRinse, Task::Pink,
         Task::Legs},
        {Task::Legs, Task::Soap, Task::Towel, Task::SoapRinse, Task::Pink, Task::Water,
         Task::Shampoo},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(taskName(order.front()));
        BathRun run;
        doAll(run, order);
        // A tap as the last task loses its touch end to its lock: one more touch ends the level.
        run.tapNowhere();
        run.wait(1.5);
        EXPECT_EQ(fullScreenBursts(run).size(), 1u) << marksLine(run.level().marks());
        EXPECT_EQ(run.storedLevelOnDisk(), 3);
    }
}

// The six tasks here leave the towel's two marks open. Thirty seconds is far beyond the one-second
// delay, and with no level written the disk still holds 2.
TEST(BathCompletion, ElevenTasksWithoutTheTowelNeverComplete) {
    BathRun run;
    doAll(run, {Task::Water, Task::Pink, Task::Legs, Task::Soap, Task::SoapRinse, Task::Shampoo});
    run.wait(30);
    EXPECT_TRUE(fullScreenBursts(run).empty());
    EXPECT_TRUE(levelWrites(run).values.empty());
    EXPECT_EQ(run.storedLevelOnDisk(), 2);
}

TEST(BathCompletion, TapAsTheLastTaskCompletesAfterOneMoreTouch) {
    BathRun run;
    doAll(run, {Task::Pink, Task::Legs, Task::Soap, Task::SoapRinse, Task::Shampoo, Task::Towel});
    run.tapCold();
    run.wait(5);
    EXPECT_TRUE(fullScreenBursts(run).empty()) << "the tap's own touch end reached the check";
    run.tapNowhere();
    // The new touch starts the one-second delay: at 0.9 s nothing shows, at 1.1 s the burst has
    // come.
    run.wait(0.9);
    EXPECT_TRUE(fullScreenBursts(run).empty());
    run.wait(0.2);
    EXPECT_EQ(fullScreenBursts(run).size(), 1u);
}

}  // namespace
}  // namespace bath_test
