/*
 * Checks how timelines answer for a given moment: float timelines interpolate between keys, and
 * attachment timelines report which key is in force. Most float tests share a two-key timeline and
 * vary only its curve, while the angle test builds its own.
 */
#include "engine/skeleton/Timeline.h"

#include <gtest/gtest.h>

namespace {

using eng::skel::FloatTimeline;

// Keys are 10 at time 1 and 30 at time 3. There is one curve entry per gap between keys, either a
// named constant or an index into beziers.
FloatTimeline twoKeys(std::int32_t curve) {
    FloatTimeline timeline;
    timeline.times = {1, 3};
    timeline.values = {10, 30};
    timeline.curves = {curve};
    return timeline;
}

TEST(Timeline, NothingBeforeTheFirstKeyAndTheLastValueAfterTheLastKey) {
    FloatTimeline timeline = twoKeys(FloatTimeline::kLinear);
    EXPECT_FALSE(timeline.valueAt(0.5f));
    EXPECT_FLOAT_EQ(*timeline.valueAt(1), 10);
    EXPECT_FLOAT_EQ(*timeline.valueAt(9), 30);
}

// The bounds are inclusive; equal bounds demand an exact value.
struct CurveCase {
    const char* name;
    std::int32_t curve;
    float time, low, high;
};

class TimelineCurves : public testing::TestWithParam<CurveCase> {};

TEST_P(TimelineCurves, InterpolatesBetweenKeys) {
    FloatTimeline timeline = twoKeys(GetParam().curve);
    // An ease-in: both handles at the start value.
    timeline.beziers.push_back(eng::skel::sampleBezier(1, 10, 2, 10, 3, 10, 3, 30));
    float value = *timeline.valueAt(GetParam().time);
    EXPECT_GE(value, GetParam().low);
    EXPECT_LE(value, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineCurves,
    testing::Values(CurveCase{"LinearHalfway", FloatTimeline::kLinear, 2, 20, 20},
                    CurveCase{"LinearQuarter", FloatTimeline::kLinear, 1.5f, 15, 15},
                    CurveCase{"SteppedHoldsTheFirstValue", FloatTimeline::kStepped, 2.99f, 10, 10},
                    CurveCase{"BezierEasesIn", 0, 2, 10.5f, 12},
                    CurveCase{"BezierReachesTheEnd", 0, 3, 30, 30}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// Whole turns are removed: 370 - 360 is 10, and -190 + 360 is 170.
TEST(Timeline, WrappedAnglesStayWithinAHalfTurn) {
    FloatTimeline timeline;
    timeline.wrapAngle = true;
    timeline.times = {0};
    timeline.values = {370};
    EXPECT_FLOAT_EQ(*timeline.valueAt(0), 10);
    timeline.values = {-190};
    EXPECT_FLOAT_EQ(*timeline.valueAt(0), 170);
}

// keyAt returns an index, with -1 before the first key. A key without a name still counts and
// holds like the others.
TEST(Timeline, AttachmentKeysHoldUntilTheNext) {
    eng::skel::AttachmentTimeline timeline;
    timeline.times = {0.5f, 1};
    timeline.names = {std::string("a"), std::nullopt};
    EXPECT_EQ(timeline.keyAt(0.4f), -1);
    EXPECT_EQ(timeline.keyAt(0.5f), 0);
    EXPECT_EQ(timeline.keyAt(0.99f), 0);
    EXPECT_EQ(timeline.keyAt(5), 1);
}

}  // namespace
