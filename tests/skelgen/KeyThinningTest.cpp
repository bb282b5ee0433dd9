// Keys that change no pose are left out; every key that changes one stays.
#include "tools/skelgen/KeyThinning.h"

#include <gtest/gtest.h>

#include <ostream>

namespace skelgen::test {
namespace {

std::vector<double> timesOf(const std::vector<Key>& keys) {
    std::vector<double> times;
    for (const Key& k : keys) times.push_back(k.time);
    return times;
}

struct ThinningCase {
    const char* what;
    std::vector<Key> keys;
    std::vector<double> keptTimes;
};

// GoogleTest finds this by argument lookup and prints the case's text on failure in place of its
// raw bytes.
void PrintTo(const ThinningCase& c, std::ostream* out) {
    *out << c.what;
}

class Thinning : public testing::TestWithParam<ThinningCase> {};

TEST_P(Thinning, KeepsOnlyKeysThatChangeThePose) {
    EXPECT_EQ(timesOf(withoutSteadyKeys(GetParam().keys)), GetParam().keptTimes);
}

// Keys are written as time, x, y. In the second case the keys at 1 and 5 go because both
// neighbours hold the same values, while those at 2 and 4 stay: without them the steady stretches
// would become ramps to and from the 7 at 3. Tests are named by index because the texts contain
// spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Runs, Thinning,
    testing::Values(
        ThinningCase{"constant run collapses to its ends",
                     {{0, 5, 1}, {1, 5, 1}, {2, 5, 1}, {3, 5, 1}},
                     {0, 3}},
        ThinningCase{"a changing key in a run survives with the keys around it",
                     {{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 7, 0}, {4, 5, 0}, {5, 5, 0}, {6, 5, 0}},
                     {0, 2, 3, 4, 6}},
        ThinningCase{
            "y changing alone keeps the key", {{0, 1, 0}, {1, 1, 2}, {2, 1, 0}}, {0, 1, 2}},
        ThinningCase{"a ramp keeps every key", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, {0, 1, 2}},
        ThinningCase{"two keys stay", {{0, 3, 3}, {1, 3, 3}}, {0, 1}},
        ThinningCase{"one key stays", {{0.5, 3, 3}}, {0.5}}),
    [](const testing::TestParamInfo<ThinningCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace skelgen::test
