#pragma once
// Keyframed values of an animation. Every numeric channel is its own
// single-value timeline, so translate x and y (or the four colour channels)
// can carry their own curves as the newer exports do.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::skel {

enum class Property : std::uint8_t {
    Rotate,
    TranslateX,
    TranslateY,
    ScaleX,
    ScaleY,
    ShearX,
    ShearY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
};

constexpr bool isSlotProperty(Property p) {
    return p >= Property::ColorR;
}

// A bezier segment between two keys, sampled once at load time in absolute
// (time, value) units so that evaluating it per frame is a short linear walk.
constexpr int kBezierSamples = 10;
using BezierSamples = std::array<float, 2 * kBezierSamples>;  // (t, v) pairs, last = end key

BezierSamples sampleBezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1,
                           float v1);

struct FloatTimeline {
    static constexpr std::int32_t kLinear = -1;
    static constexpr std::int32_t kStepped = -2;

    Property property = Property::Rotate;
    int target = 0;  // bone index, or slot index for colour channels
    // The rotation is interpolated the short way round and applied within
    // (-180, 180], as the older exports expect.
    bool wrapAngle = false;
    std::vector<float> times;
    std::vector<float> values;
    // One entry per segment (key i to i + 1): kLinear, kStepped or an index into beziers.
    std::vector<std::int32_t> curves;
    std::vector<BezierSamples> beziers;

    // The value at `time`, or nullopt before the first key.
    std::optional<float> valueAt(float time) const;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::optional<std::string>> names;  // nullopt: no attachment

    // The key index in force at `time`, or -1 before the first key.
    int keyAt(float time) const;
};

struct DrawOrderTimeline {
    std::vector<float> times;
    // Per key, the slot drawn at each position; empty: the setup order.
    std::vector<std::vector<int>> orders;

    int keyAt(float time) const;
};

}  // namespace eng::skel
