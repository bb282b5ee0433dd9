// The monkey's probes on the fixture level, one fault a case, and on a real
// level at rest: each fault is reported by its own rule, and legitimate states
// (a countdown, a pulse) are not.
#include "tests/harness/LevelRun.h"
#include "tests/monkey/Probes.h"
#include "tests/monkey/probes/ProbeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixture::Touch;

struct ProbeCase {
    const char* name;
    Touch touch;
    const char* reported;  // a part of the one finding; null: none
};

// The fixture as a level of the chain: it returns by itself, in 5 s of play.
constexpr play::LevelCase kFixtureLevel = {0, "fixture::ProbeFixture", "", false, 5};

std::string joined(const std::vector<std::string>& found) {
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    return all;
}

void expectReported(const std::vector<std::string>& found, const char* reported) {
    if (!reported) {
        EXPECT_TRUE(found.empty()) << joined(found);
        return;
    }
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found.front().find(reported), std::string::npos) << found.front();
}

class Completion : public testing::TestWithParam<ProbeCase> {};

TEST_P(Completion, ReportsALevelItsPlayerCannotFinish) {
    const ProbeCase& c = GetParam();
    harness::LevelRunBase run([&] { return fixture::ProbeFixture::scene(c.touch); }, {});
    play::Driver driver([&](const std::string& lines) { run.script(lines); });
    expectReported(monkey::completionProbe(driver, kFixtureLevel, &fixture::tapTheMiddle),
                   c.reported);
}

INSTANTIATE_TEST_SUITE_P(Fixture, Completion,
                         testing::Values(ProbeCase{"finishes", Touch::Finishes, nullptr},
                                         ProbeCase{"never", Touch::NeverFinishes, "dead end"}),
                         [](const auto& info) { return std::string(info.param.name); });

class Invariants : public testing::TestWithParam<ProbeCase> {};

TEST_P(Invariants, ReportEachStuckStateAfterTheLastTouch) {
    const ProbeCase& c = GetParam();
    harness::LevelRunBase run([&] { return fixture::ProbeFixture::scene(c.touch); }, {});
    play::Driver driver([&](const std::string& lines) { run.script(lines); });
    driver.tap({384, 512});
    // Touches off for longer than the rule allows, with every finger up.
    driver.wait(monkey::kTouchesOffLimit);
    expectReported(monkey::invariantProbe(driver), c.reported);
    if (c.touch == Touch::TouchesOffThenLeaves) {
        EXPECT_EQ(play::Driver::runningLayer(), "levelscreen") << "the countdown was waited for";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, Invariants,
    testing::Values(ProbeCase{"at_rest", Touch::NeverFinishes, nullptr},
                    ProbeCase{"touches_off", Touch::TouchesOff, "touches off for"},
                    ProbeCase{"touches_off_countdown", Touch::TouchesOffThenLeaves, nullptr},
                    ProbeCase{"carried", Touch::KeepsCarried, "stays carried"},
                    ProbeCase{"scrolls", Touch::Scrolls, "moves with no action"},
                    ProbeCase{"pulse", Touch::Animates, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A real level at rest after its opening: its skeletons, bone sprites and
// pulses break no rule.
TEST(Invariants, HoldOnARealLevelAtRest) {
    harness::LevelRunBase run(2, {});
    play::Driver driver([&](const std::string& lines) { run.script(lines); });
    driver.wait(3);
    const std::vector<std::string> found = monkey::invariantProbe(driver);
    EXPECT_TRUE(found.empty()) << joined(found);
}

}  // namespace
