// The sad expression cycle of an untouched baby, step by step, ending in crying.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace care_test {
namespace {

constexpr double kFrame = 1.0 / 60;
// Trace times carry three decimals.
constexpr double kTraceSlack = 0.0015;

// Keeps only the "add" entries, in trace order; "set" and "time_scale" entries are left out, so
// the list can be compared with the expected steps one to one.
std::vector<eng::Json> queued(const CareRun& run) {
    std::vector<eng::Json> adds;
    for (const eng::Json& e : run.events("anim")) {
        if (e["op"] == "add") adds.push_back(e);
    }
    return adds;
}

TEST(SadCycle, UntouchedBabyWalksTheTableOneStepEveryPointTwoSecondsThenCries) {
    CareRun run;
    // Crying is the fourteenth step, due no earlier than 2 + 13 * 1.2 = 17.6 s. With up to two
    // frames of delay at each of the 14 steps it comes by about 18.1 s, so 20 s covers the whole
    // cycle.
    run.wait(20);

    const std::vector<std::string> expected = {
        "Sad_idle_eyeblink", "Sad_idle 2",        "eyeball_rotation_sad", "Sad_idle_eyeblink",
        "Sad_idle 2",        "Sad_idle_eyeblink", "Sad_idle 2",           "Sad_idle 2",
        "Sad_idle_eyeblink", "Sad_idle 2",        "Sad_idle_eyeblink",    "Sad_idle 2",
        "Sad_idle_eyeblink", "crying_ani"};
    std::vector<eng::Json> adds = queued(run);
    std::vector<std::string> names;
    for (const eng::Json& e : adds) names.push_back(e["name"]);
    // Stops the test on a mismatch, because the checks below take the first and last entries and
    // rely on this order.
    ASSERT_EQ(names, expected);

    // The first step comes one hop after the 2 s start; each later one 1.2 s and a hop or two on.
    double first = adds.front()["t"].get<double>();
    EXPECT_GE(first, 2.0 - kTraceSlack);
    EXPECT_LE(first, 2.0 + 2 * kFrame + kTraceSlack);
    for (std::size_t i = 1; i < adds.size(); ++i) {
        // Measured from the step before, not from the start, so small frame delays don't add up
        // against the limits. A gap may lie between 1.1985 and about 1.235 s.
        double gap = adds[i]["t"].get<double>() - adds[i - 1]["t"].get<double>();
        EXPECT_GE(gap, 1.2 - kTraceSlack) << "step " << i + 1;
        EXPECT_LE(gap, 1.2 + 2 * kFrame + kTraceSlack) << "step " << i + 1;
    }
    // The last entry is left out: crying is the one step that loops.
    for (std::size_t i = 0; i + 1 < adds.size(); ++i) EXPECT_FALSE(adds[i]["loop"].get<bool>());

    // A sad idle silences what plays; the sad eye roll brings its own sound.
    auto soundAt = [&](double t, const std::string& op, const std::string& file) {
        for (const eng::Json& e : run.events("sound")) {
            // Matches only events with exactly the step's recorded time. An empty file name
            // accepts any event of that op, as "stop_all" needs.
            if (e["t"].get<double>() == t && e["op"] == op && (file.empty() || e["file"] == file)) {
                return true;
            }
        }
        return false;
    };
    for (const eng::Json& step : adds) {
        double t = step["t"].get<double>();
        bool silences = step["name"] != "Sad_idle_eyeblink";
        // Checked both ways: the blink must leave the running sound alone, and every other step,
        // crying included, must stop it.
        EXPECT_EQ(soundAt(t, "stop_all", ""), silences) << step["name"] << " at " << t;
        if (step["name"] == "eyeball_rotation_sad") {
            EXPECT_TRUE(soundAt(t, "play", "eyeball_rotation_sad.mp3"));
        }
    }

    const eng::Json& crying = adds.back();
    EXPECT_TRUE(crying["loop"].get<bool>());
    EXPECT_GT(crying["t"].get<double>(), 17.6);
    bool slowed = false;
    for (const eng::Json& e : run.events("anim")) {
        if (e["op"] == "time_scale" && e["t"] == crying["t"]) {
            // The tolerance is for 0.7 held as a float and written to the trace. If several time
            // scales were set at that moment, the last one decides.
            slowed = std::abs(e["value"].get<double>() - 0.7) < 1e-4;
        }
    }
    EXPECT_TRUE(slowed) << "crying plays at time scale 0.7";

    std::vector<std::string> audible = run.audibleEffects();
    ASSERT_EQ(audible, std::vector<std::string>{"crying ani2.mp3"});
    EXPECT_TRUE(run.sound().isEffectLooped(run.sound().playingEffects().front()));

    // Crying ends the cycle: nothing more is queued while the baby is left alone.
    run.wait(10);
    // Ten seconds would hold eight more steps of 1.2 s, so a cycle that kept running would show
    // here.
    EXPECT_EQ(queued(run).size(), expected.size());
}

// What the child does during the crying, and whether that must silence it.
struct StopCase {
    const char* name;
    void (*act)(CareRun&);
    bool stopsCrying;
};

void pickUpTissue(CareRun& run) {
    // No release follows, so the tissue is still being carried when the sounds are checked.
    run.down(at::kTissueBox.x, at::kTissueBox.y);
}
void tapToyBox(CareRun& run) {
    run.tap(at::kToyBox.x, at::kToyBox.y);
}
void openToysThenGoBack(CareRun& run) {
    run.tap(at::kToyBox.x, at::kToyBox.y);
    run.wait(17);  // the cycle walks to crying again
    // Opening the toys stops the crying, so it must have started again before the way back can be
    // tested. A failure here leaves only this helper.
    ASSERT_EQ(run.audibleEffects(), std::vector<std::string>{"crying ani2.mp3"});
    run.tap(at::kBackToTools.x, at::kBackToTools.y);
}

class WhileCrying : public ::testing::TestWithParam<StopCase> {};

TEST_P(WhileCrying, PickingUpOrTheToyBoxStopsTheCryingSound) {
    CareRun run;
    run.wait(20);
    ASSERT_EQ(run.audibleEffects(), std::vector<std::string>{"crying ani2.mp3"});
    GetParam().act(run);
    bool stillCrying = false;
    // Searches the list instead of comparing it whole, because the act itself may have started
    // other sounds.
    for (const std::string& file : run.audibleEffects()) stillCrying |= file == "crying ani2.mp3";
    EXPECT_EQ(stillCrying, !GetParam().stopsCrying);
}

INSTANTIATE_TEST_SUITE_P(Acts, WhileCrying,
                         ::testing::Values(StopCase{"tissue_picked_up", pickUpTissue, true},
                                           StopCase{"toy_box_tapped", tapToyBox, true},
                                           StopCase{"back_to_tools", openToysThenGoBack, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace care_test
