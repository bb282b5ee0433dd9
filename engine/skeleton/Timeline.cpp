/*
 * Evaluates keyframed timelines at a given time. A binary search finds the key in force, so key
 * times must ascend; valueAt then holds that key's value, interpolates to the next or walks
 * samples made by sampleBezier.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

// The key index whose time is the last one at or before `time`; -1 before the first.
int keyIndexAt(const std::vector<float>& times, float time) {
    // With times 0, 0.5, 1 and time 0.5, the first later key is index 2, so the result is 1. Of
    // equal times the last key wins.
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

float wrap180(float degrees) {
    // fmod leaves less than one turn either way, so one correction is enough: 270 becomes -90 and
    // -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

float bezierValue(const BezierSamples& samples, float t0, float v0, float time) {
    float prevT = t0, prevV = v0;
    for (int i = 0; i < kBezierSamples; ++i) {
        float t = samples[2 * i], v = samples[2 * i + 1];
        if (time <= t) {
            float span = t - prevT;
            return span > 0 ? lerp(prevV, v, (time - prevT) / span) : v;
        }
        prevT = t;
        prevV = v;
    }
    return prevV;
}

}  // namespace

BezierSamples sampleBezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1,
                           float v1) {
    BezierSamples out{};
    // The start point is not stored, since bezierValue begins from the key itself.
    for (int i = 1; i <= kBezierSamples; ++i) {
        float s = static_cast<float>(i) / kBezierSamples, u = 1 - s;
        float w0 = u * u * u, w1 = 3 * u * u * s, w2 = 3 * u * s * s, w3 = s * s * s;
        out[2 * (i - 1)] = w0 * t0 + w1 * cx1 + w2 * cx2 + w3 * t1;
        out[2 * (i - 1) + 1] = w0 * v0 + w1 * cy1 + w2 * cy2 + w3 * v1;
    }
    return out;
}

std::optional<float> FloatTimeline::valueAt(float time) const {
    int key = keyIndexAt(times, time);
    if (key < 0) return std::nullopt;
    float value;
    // The last key has no segment after it, so its value holds and curves is not read.
    if (key + 1 >= static_cast<int>(times.size())) {
        value = values[key];
    } else {
        float t0 = times[key], t1 = times[key + 1], v0 = values[key], v1 = values[key + 1];
        std::int32_t curve = curves[key];
        if (curve == kStepped) {
            value = v0;
        } else if (curve == kLinear) {
            value = t1 > t0 ? lerp(v0, v1, (time - t0) / (t1 - t0)) : v1;
        } else {
            value = bezierValue(beziers[curve], t0, v0, time);
        }
    }
    // Wrapping follows interpolation: between 170 and 190, the value 185 becomes -175.
    return wrapAngle ? wrap180(value) : value;
}

int AttachmentTimeline::keyAt(float time) const {
    return keyIndexAt(times, time);
}

int DrawOrderTimeline::keyAt(float time) const {
    return keyIndexAt(times, time);
}

}  // namespace eng::skel
