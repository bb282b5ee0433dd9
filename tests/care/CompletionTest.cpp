// Six tasks in any order end the level once and open level 4.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace care_test {
namespace {

// The tests take this sound as the end of the level: not played before the sixth task, played once
// after it. The space before the dot is part of the name, and the trace is compared with it
// exactly.
constexpr const char* kThanks = "careview_thank you so much .mp3";

// The store events that touch "levelNoSeq", and whether a flush followed the last one.
struct StoreWrites {
    // Kept in trace order with repeats, so a comparison with {4} fails on a second write as well
    // as on a wrong level.
    std::vector<int> values;
    bool flushedAfter = false;
};

// Walks the store trace in order and lets every new write of the level clear the flag, so set,
// flush, set ends with flushedAfter false. A flush without any level write still leaves it true,
// so check the values as well.
StoreWrites levelWrites(const CareRun& run) {
    StoreWrites writes;
    for (const eng::Json& e : run.events("store")) {
        if (e["op"] == "set" && e["key"] == "levelNoSeq") {
            writes.values.push_back(e["value"].get<int>());
            writes.flushedAfter = false;
        } else if (e["op"] == "flush") {
            writes.flushedAfter = true;
        }
    }
    return writes;
}

int animationsQueued(const CareRun& run, const std::string& name) {
    int n = 0;
    // The comparison adds 0 or 1 for each event. Only "add" entries count; an animation started
    // with "set" is not included.
    for (const eng::Json& e : run.events("anim")) n += e["op"] == "add" && e["name"] == name;
    return n;
}

// The toy in the baby's hands shows `image` (the panel's toy of that image is another node).
bool holdsToy(const CareRun& run, const std::string& image) {
    for (eng::Node* n : run.nodesShowing(image)) {
        eng::Vec2 p = run.designPosition(n);
        // The image alone can't tell the held toy from the panel's, so the position decides, with
        // 0.01 for float rounding. A hidden node at that place does not count as held.
        if (n->isVisible() && std::abs(p.x - 550.79f) < 0.01f && std::abs(p.y - 437.22f) < 0.01f) {
            return true;
        }
    }
    return false;
}

// Returns void because a failed ASSERT_EQ leaves the function it stands in; it ends only this
// helper, and the calling test carries on.
void doAll(CareRun& run, const std::vector<Task>& order) {
    run.waitForTouches();
    for (std::size_t i = 0; i < order.size(); ++i) {
        doTask(run, order[i]);
        // With six tasks this checks after the first five. The last one is left out because the
        // celebration is then due.
        if (i + 1 < order.size()) {
            ASSERT_EQ(run.timesPlayed(kThanks), 0) << "celebrated after " << taskName(order[i]);
        }
    }
    // The last task's completion check runs at most 1.5 s after it.
    run.wait(1.5);
}

struct OrderCase {
    const char* name;
    std::vector<Task> order;
};

// The plain TEST of the same suite name further down is not repeated for each order; the
// parameterized runs are listed under the prefix "Orders".
class SixTasks : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SixTasks, EndTheLevelOnceAndOpenTheNext) {
    CareRun run;
    doAll(run, GetParam().order);

    EXPECT_EQ(run.timesPlayed(kThanks), 1);
    StoreWrites writes = levelWrites(run);
    EXPECT_EQ(writes.values, std::vector<int>{4});
    EXPECT_TRUE(writes.flushedAfter);
    EXPECT_EQ(run.storedLevelOnDisk(), 4);

    // A toy given after the end plays its reaction but no second celebration.
    EXPECT_TRUE(holdsToy(run, "careview_puppy.png"));
    // The eye blink may have been queued during the six tasks too, so the cat's reaction is
    // measured as a difference.
    int reactionsBefore = animationsQueued(run, "final_happy_eyeblink");
    giveToy(run, at::kCat);
    run.wait(6);
    EXPECT_EQ(animationsQueued(run, "final_happy_eyeblink"), reactionsBefore + 1);
    EXPECT_TRUE(holdsToy(run, "careview_cat.png"));
    EXPECT_EQ(run.timesPlayed(kThanks), 1);
    // Still a single entry: the toy given after the end must not store the level again.
    EXPECT_EQ(levelWrites(run).values, std::vector<int>{4});
}

INSTANTIATE_TEST_SUITE_P(Orders, SixTasks,
                         ::testing::Values(OrderCase{"panel_top_down",
                                                     {Task::Nose, Task::Cream, Task::Powder,
                                                      Task::Diaper, Task::Milk, Task::Toy}},
                                           OrderCase{"reversed",
                                                     {Task::Toy, Task::Milk, Task::Diaper,
                                                      Task::Powder, Task::Cream, Task::Nose}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SixTasks, CornerMenuPresentsTheEndFiveSecondsLater) {
    CareRun run;
    doAll(run, {Task::Toy, Task::Milk, Task::Diaper, Task::Powder, Task::Cream, Task::Nose});
    std::vector<eng::Json> plays;
    for (const eng::Json& e : run.events("sound")) {
        if (e["op"] == "play" && e["file"] == kThanks) plays.push_back(e);
    }
    ASSERT_EQ(plays.size(), 1u);
    double celebratedAt = plays[0]["t"].get<double>();

    eng::Node* levelList = run.node("menu.png");
    ASSERT_NE(levelList, nullptr);
    // Counts from the celebration's own trace time, because doAll has already let some time pass.
    // If it played at 40.0 and it is now 41.2, this waits 3.7 s and stops at 44.9; the next wait
    // goes on to 45.9, past the 5 s mark.
    run.wait(celebratedAt + 4.9 - run.now());
    EXPECT_EQ(levelList->getScaleX(), 0) << "the fan opened before 5 s";
    run.wait(1.0);
    EXPECT_GT(levelList->getScaleX(), 0) << "the fan did not open 5 s after the celebration";
}

// The level stored before the run, the one expected on disk after it, and whether finishing may
// write it at all.
struct ProgressCase {
    const char* name;
    std::optional<int> stored;
    int expected;
    bool written;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, FinishingStoresFourOnlyWhenNotAlreadyBeyond) {
    const ProgressCase& c = GetParam();
    RunOptions options;
    options.storedLevel = c.stored;
    CareRun run(options);
    doAll(run, {Task::Nose, Task::Cream, Task::Powder, Task::Diaper, Task::Milk, Task::Toy});
    ASSERT_EQ(run.timesPlayed(kThanks), 1);
    StoreWrites writes = levelWrites(run);
    // An unwritten case expects an empty list, so storing the same 4 again fails too, although the
    // level on disk would look right.
    EXPECT_EQ(writes.values, c.written ? std::vector<int>{c.expected} : std::vector<int>{});
    EXPECT_EQ(run.storedLevelOnDisk(), c.expected);
}

// Levels 1 and 3 lie below the new level, 4 is the boundary where nothing is left to write, and 7
// must not be lowered to 4.
INSTANTIATE_TEST_SUITE_P(StoredLevels, Progress,
                         ::testing::Values(ProgressCase{"three", 3, 4, true},
                                           ProgressCase{"one", 1, 4, true},
                                           ProgressCase{"four", 4, 4, false},
                                           ProgressCase{"seven", 7, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace care_test
