// Six tasks in any order end the level once, store level 6 and hand over to
// the corner menu; five tasks give nothing.
#include "Classes/SettingPannel.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

namespace feeding_test {
namespace {

constexpr const char* kDone = "Gift_View_Done_Particle.plist";
constexpr eng::Vec2 kDoneAt{325, 1019};

// Collects every write of the level number from the event log, not just the final value. Writing 6
// twice would give {6, 6} and fail the comparison with {6}, although the stored result would look
// the same.
std::vector<int> levelWrites(const FeedingRun& run) {
    std::vector<int> values;
    for (const eng::Json& e : run.events("store")) {
        if (e["op"] == "set" && e["key"] == "levelNoSeq") values.push_back(e["value"].get<int>());
    }
    return values;
}

// Each level write clears the flag and each flush sets it, so write, flush, write gives false. A
// flush with no level write at all gives true, so check levelWrites as well.
bool flushedAfterLastWrite(const FeedingRun& run) {
    bool flushed = false;
    for (const eng::Json& e : run.events("store")) {
        if (e["op"] == "set" && e["key"] == "levelNoSeq") flushed = false;
        if (e["op"] == "flush") flushed = true;
    }
    return flushed;
}

// Keeps the latest match, since an earlier task may have played the same file. Gives -1 if it was
// never played.
double lastPlayTime(const FeedingRun& run, const std::string& file) {
    double t = -1;
    for (const eng::Json& e : run.events("sound")) {
        if (e["op"] == "play" && e["file"] == file) t = e["t"].get<double>();
    }
    return t;
}

// Time of the first matching particle, or -1 if there was none.
double particleTime(const FeedingRun& run, const std::string& plist) {
    for (const eng::Json& e : run.events("particle")) {
        if (e["file"] == plist) return e["t"].get<double>();
    }
    return -1;
}

// The cue belongs to the last task in the order, so changing which task comes last means changing
// the cue too.
struct OrderCase {
    const char* name;
    std::vector<Task> order;
    // What the last task plays in the frame it is done.
    const char* lastCue;
};

class SixTasks : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SixTasks, EndTheLevelOnceAndOpenTheNext) {
    const OrderCase& c = GetParam();
    FeedingRun run;
    // All but the last task, so the order must not be empty. The checks after these five prove
    // that the sixth is what ends the level.
    std::vector<Task> firstFive(c.order.begin(), c.order.end() - 1);
    run.doTasks(firstFive);

    EXPECT_FALSE(run.level().isFinishing());
    EXPECT_EQ(run.particlesAt(kDone, kDoneAt), 0);
    EXPECT_TRUE(levelWrites(run).empty());

    run.doTasks({c.order.back()});
    // The celebration comes 1 s after the last task; 1.2 s leaves a small margin.
    run.wait(1.2);

    ASSERT_EQ(run.particlesAt(kDone, kDoneAt), 1);
    // Measured between logged events, so the time the helpers spend waiting does not matter. It
    // must run before the bib is repeated below, which could add a later play of the cue.
    EXPECT_NEAR(particleTime(run, kDone) - lastPlayTime(run, c.lastCue), 1.0, 0.05);
    EXPECT_EQ(levelWrites(run), std::vector<int>{6});
    EXPECT_TRUE(flushedAfterLastWrite(run));
    EXPECT_EQ(run.storedLevelOnDisk(), 6);
    ASSERT_NE(Food_Viewsp, nullptr);
    EXPECT_TRUE(Food_Viewsp->isOpen());

    // Doing a task again afterwards celebrates nothing more.
    run.doTask(Task::Bib);
    // As long as the first wait, so a second celebration would have had time to appear.
    run.wait(1.2);
    EXPECT_EQ(run.particlesAt(kDone, kDoneAt), 1);
    EXPECT_EQ(levelWrites(run), std::vector<int>{6});

    // Every animation the level asked for exists in the skeleton.
    for (const eng::Json& e : run.events("log")) {
        // A log entry without a text counts as empty and passes.
        EXPECT_EQ(e.value("text", "").find("no animation"), std::string::npos) << e.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, SixTasks,
                         ::testing::Values(OrderCase{"PanelFirst",
                                                     {Task::Balloon, Task::Bib, Task::MilkShake,
                                                      Task::Milk, Task::Food, Task::Face},
                                                     "fresh .mp3"},
                                           OrderCase{"MealFirst",
                                                     {Task::Food, Task::Face, Task::Milk,
                                                      Task::MilkShake, Task::Bib, Task::Balloon},
                                                     "bib sparkle.mp3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run starts with level 7 stored. Finishing still celebrates, but 6 is lower than 7, so
// nothing is written and the disk keeps 7.
TEST(FeedingCompletion, AStoredHigherLevelStays) {
    FeedingRun run(7);
    run.doTasks({Task::Food, Task::Face, Task::Milk, Task::Bib, Task::Balloon, Task::MilkShake});
    run.wait(1.2);
    EXPECT_EQ(run.particlesAt(kDone, kDoneAt), 1);
    EXPECT_TRUE(levelWrites(run).empty());
    EXPECT_EQ(run.storedLevelOnDisk(), 7);
}

// Every hit zone, list band and target scales with the window's own factors.
TEST(FeedingCompletion, AllSixTasksOnAWindowWhoseFactorsDiffer) {
    FeedingRun run(5, {720, 1280});
    // Guards the test itself: with equal factors, code that mixed up the two axes would still
    // pass.
    ASSERT_NE(eng::fx(), eng::fy());
    run.doTasks({Task::Bib, Task::Food, Task::Face, Task::Milk, Task::Balloon, Task::MilkShake});
    run.wait(1.2);
    EXPECT_EQ(run.particlesAt(kDone, kDoneAt), 1);
    EXPECT_EQ(run.storedLevelOnDisk(), 6);
}

}  // namespace
}  // namespace feeding_test
