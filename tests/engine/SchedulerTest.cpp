// Timers: when they run, how rescheduling keeps their clock, pausing, order.
#include "EngineFixture.h"
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

using namespace eng;
using enginetest::EngineTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A game-side node whose callbacks record the frame they ran in.
class Ticker : public Node {
public:
    explicit Ticker(const Runtime& runtime) : runtime_(runtime) {}
    // Frame numbers are stored instead of elapsed time, so tests compare exact integers and need
    // no tolerance.
    void tickA(float) { a.push_back(static_cast<int>(runtime_.frameCount())); }
    void tickB(float) { b.push_back(static_cast<int>(runtime_.frameCount())); }
    // Each hop schedules the next from inside its own callback with no delay, which shows how many
    // frames a chain of zero-second timers takes.
    void hopA(float) {
        tickA(0);
        scheduleOnce(&Ticker::hopB, 0);
    }
    void hopB(float) {
        tickB(0);
        scheduleOnce(&Ticker::hopC, 0);
    }
    void hopC(float) { c.push_back(static_cast<int>(runtime_.frameCount())); }
    void update(float) override { updates.push_back(static_cast<int>(runtime_.frameCount())); }

    std::vector<int> a, b, c, updates;

private:
    // Held by reference, so the runtime has to outlive the node.
    const Runtime& runtime_;
};

class SchedulerTest : public EngineTest {
protected:
    // The node is made and put into the running scene on first use, and the same one is returned
    // afterwards. The scene owns it; the fixture keeps only a plain pointer.
    Ticker* ticker() {
        if (!ticker_) ticker_ = inScene(std::make_shared<Ticker>(runtime));
        return ticker_;
    }
    Ticker* ticker_ = nullptr;
};

TEST_F(SchedulerTest, AfterZeroSecondsMeansTheNextFrameAndEachHopTakesOneFrame) {
    ticker()->scheduleOnce(&Ticker::hopA, 0);
    frames(1);
    EXPECT_TRUE(ticker()->a.empty()) << "a 0 s timer never runs in the frame it was scheduled in";
    frames(5);
    ASSERT_EQ(ticker()->a.size(), 1u);
    // Later hops are compared with the first one's frame, so the test fixes the spacing and not
    // the starting frame.
    EXPECT_THAT(ticker()->b, ElementsAre(ticker()->a[0] + 1));
    EXPECT_THAT(ticker()->c, ElementsAre(ticker()->a[0] + 2));
}

// The repeat count is the number of runs after the first: 2 means three runs. A delay above zero
// replaces the interval before the first run.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expectedFrames;  // frames (1-based) in which it runs, within 125 frames
};

class TimerTiming : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

// Scheduled before frame 1, a timer starts counting in frame 2: 0.5 s is 30 frames later.
TEST_P(TimerTiming, RunsInTheExpectedFrames) {
    const TimingCase& c = GetParam();
    ticker()->schedule(&Ticker::tickA, c.interval, c.repeat, c.delay);
    frames(125);
    EXPECT_THAT(ticker()->a, ElementsAreArray(c.expectedFrames));
}

// At 60 frames a second, the delayed case waits 60 frames from frame 1 and runs in frame 61, then
// 0.25 s or 15 frames later in 76. An interval of 0 means every frame: one run and three repeats
// fill frames 2 to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerTiming,
    ::testing::Values(TimingCase{"every_half_second", 0.5f, kRepeatForever, 0, {31, 61, 91, 121}},
                      TimingCase{"three_runs", 0.5f, 2, 0, {31, 61, 91}},
                      TimingCase{"delay_then_interval", 0.25f, 1, 1.0f, {61, 76}},
                      TimingCase{"once_after_a_tenth", 0, 0, 0.1f, {7}},
                      TimingCase{"every_frame", 0, 3, 0, {2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, SchedulingAPendingCallbackAgainKeepsItsRemainingDelay) {
    // An idle timer of 20 s re-armed every few seconds still fires 20 s after the first arming.
    ticker()->scheduleOnce(&Ticker::tickA, 20);
    // The six rounds take 1080 frames, less than the 1200 of the delay. Had the last call started
    // the wait afresh, the run would come around frame 2281.
    for (int i = 0; i < 6; ++i) {
        frames(180);
        ticker()->scheduleOnce(&Ticker::tickA, 20);
    }
    // Runs just up to frame 1201, the first frame in which the timer is due.
    frames(1201 - frame());
    EXPECT_THAT(ticker()->a, ElementsAre(1201));
}

// The first call decides: frame 31, not 51 as a restart at frame 20 would give. The 100 frames at
// the end leave room for an unwanted second run to show.
TEST_F(SchedulerTest, ManyReschedulesWithinTheDelayGiveOneRun) {
    ticker()->scheduleOnce(&Ticker::tickA, 0.5f);
    frames(10);
    ticker()->scheduleOnce(&Ticker::tickA, 0.5f);
    frames(10);
    ticker()->scheduleOnce(&Ticker::tickA, 0.5f);
    frames(100);
    EXPECT_THAT(ticker()->a, ElementsAre(31));
}

TEST_F(SchedulerTest, ReschedulingChangesOnlyTheInterval) {
    // Eight runs, 0.5 s apart; re-scheduled after the second with interval 1 s:
    // the repeat count stays, only the spacing changes.
    ticker()->schedule(&Ticker::tickA, 0.5f, 7, 0.5f);
    frames(61);
    ASSERT_THAT(ticker()->a, ElementsAre(31, 61));
    // Called right after the run in frame 61, so the next one comes 60 frames later, in 121. Two
    // of the eight runs are used up and six remain, ending in 421. The 600 frames would also show
    // a ninth run, in 481.
    ticker()->schedule(&Ticker::tickA, 1.0f, 7, 0.5f);
    frames(600);
    EXPECT_THAT(ticker()->a, ElementsAre(31, 61, 121, 181, 241, 301, 361, 421));
}

// A one-shot timer is on its last run while its callback executes. Scheduling the same callback at
// that moment must create a new timer that is not cleared away with the finished one. The third
// run does not schedule again, so nothing is left pending.
TEST_F(SchedulerTest, ACallbackMayScheduleItselfAgainOnItsLastRun) {
    struct Looper : Node {
        int runs = 0;
        void again(float) {
            if (++runs < 3) scheduleOnce(&Looper::again, 0.1f);
        }
    };
    auto* looper = inScene(std::make_shared<Looper>());
    looper->scheduleOnce(&Looper::again, 0.1f);
    frames(60);
    EXPECT_EQ(looper->runs, 3);
    EXPECT_FALSE(looper->isScheduled(&Looper::again));
}

// Ten of the 30 frames are counted before the pause, so 20 are missing after it. The node resumes
// after frame 111: 19 more frames are not enough, and the twentieth is frame 131.
TEST_F(SchedulerTest, PausingANodeHoldsItsTimersWhereTheyAre) {
    ticker()->scheduleOnce(&Ticker::tickA, 0.5f);
    frames(11);  // 10 frames counted
    ticker()->pause();
    frames(100);
    EXPECT_TRUE(ticker()->a.empty());
    ticker()->resume();
    frames(19);
    EXPECT_TRUE(ticker()->a.empty());
    frames(1);
    EXPECT_THAT(ticker()->a, ElementsAre(131));
}

// A timer may be scheduled before its node is in a scene, but it does not count there. Joining
// after frame 10 acts like fresh scheduling: frame 11 starts the count and frame 12 runs it.
TEST_F(SchedulerTest, ANodeOutsideTheRunningSceneRunsNoTimersUntilItJoins) {
    auto loose = std::make_shared<Ticker>(runtime);
    loose->scheduleOnce(&Ticker::tickA, 0);
    runScene();
    frames(10);
    EXPECT_TRUE(loose->a.empty());
    director().getRunningScene()->addChild(loose);
    frames(2);
    EXPECT_THAT(loose->a, ElementsAre(12));
}

TEST_F(SchedulerTest, CancellingAndQueries) {
    ticker()->schedule(&Ticker::tickA, 0.1f);
    ticker()->schedule(&Ticker::tickB, 0.1f);
    EXPECT_TRUE(ticker()->isScheduled(&Ticker::tickA));
    ticker()->unschedule(&Ticker::tickA);
    ticker()->unschedule(&Ticker::hopC);  // never scheduled: nothing happens
    EXPECT_FALSE(ticker()->isScheduled(&Ticker::tickA));
    frames(10);
    EXPECT_TRUE(ticker()->a.empty());
    // At 0.1 s the timer runs in frame 7 and would be due again in 13, so ten frames hold one run.
    EXPECT_EQ(ticker()->b.size(), 1u);
    ticker()->scheduleUpdate();
    // Drops the per-frame update along with the timers.
    ticker()->unscheduleAllCallbacks();
    frames(20);
    EXPECT_EQ(ticker()->b.size(), 1u);
    EXPECT_TRUE(ticker()->updates.empty());
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
}

// The timer of the second node is scheduled first and runs first, so position in the scene does
// not matter. The update is scheduled last and still comes before both timers. Of the two frames
// only the second runs anything, so each name appears once.
TEST_F(SchedulerTest, OrderWithinAFrameIsUpdatesThenTimersInSchedulingOrder) {
    std::vector<std::string> order;
    auto first = inScene(Node::create());
    auto second = inScene(Node::create());
    second->schedule(
        "second", [&](float) { order.push_back("second"); }, 0);
    first->schedule(
        "first", [&](float) { order.push_back("first"); }, 0);
    struct Updater : Node {
        std::vector<std::string>* order;
        void update(float) override { order->push_back("update"); }
    };
    auto updater = std::make_shared<Updater>();
    updater->order = &order;
    inScene(updater)->scheduleUpdate();
    frames(2);
    EXPECT_THAT(order, ElementsAre("update", "second", "first"));
}

// Only the frame numbers are checked here. A per-frame update starts in the frame after it was
// scheduled, as timers do, so four frames give three calls.
TEST_F(SchedulerTest, PerFrameUpdateReceivesTheFrameTime) {
    ticker()->scheduleUpdate();
    frames(4);
    EXPECT_THAT(ticker()->updates, ElementsAre(2, 3, 4));
}

// The count is 1 although an update is scheduled too, because updates are not counted as timers.
// Dropping the last reference has to remove both, or the scheduler would call into a destroyed
// node.
TEST_F(SchedulerTest, ANodeThatDiesTakesItsTimersWithIt) {
    auto doomed = std::make_shared<Ticker>(runtime);
    doomed->schedule(&Ticker::tickA, 0.1f);
    doomed->scheduleUpdate();
    EXPECT_EQ(director().scheduler().timerCount(), 1u);
    doomed.reset();
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
    frames(10);  // nothing dangling runs
}

TEST_F(SchedulerTest, PausedDirectorRunsNoTimersButTimeStillPasses) {
    ticker()->schedule(&Ticker::tickA, 0);
    director().pause();
    frames(10);
    EXPECT_TRUE(ticker()->a.empty());
    // Ten frames of 1/60 s have passed on the clock even though no timer ran, so clock time and
    // timer progress drift apart while the director is paused.
    EXPECT_NEAR(eng::clock().now(), 10 / 60.0, 1e-6);
    director().resume();
    frames(2);
    EXPECT_FALSE(ticker()->a.empty());
}

// The callback is a member of Ticker, but the node is a plain Node; running it would call a member
// function on an object of the wrong type. The request is logged as an assertion and no timer is
// made.
TEST_F(SchedulerTest, ACallbackOfAnotherClassIsRefused) {
    auto plain = inScene(Node::create());
    plain->schedule(&Ticker::tickA, 0.1f);
    EXPECT_FALSE(plain->isScheduled(&Ticker::tickA));
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().back().find("assertion"), std::string::npos);
}

// With no owning node, the timer is not tied to any node's pause, scene or lifetime. It runs in
// frames 31 and 61, so the last of the 61 frames is needed for the second run.
TEST_F(SchedulerTest, GlobalTimersRunWithoutANode) {
    int runs = 0;
    director().scheduler().schedule(
        nullptr, "service", [&](float) { ++runs; }, 0.5f);
    frames(61);
    EXPECT_EQ(runs, 2);
}

}  // namespace
