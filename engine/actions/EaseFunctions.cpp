/*
 * Plain curves that map progress to eased progress, without state. Most "out" forms are the "in"
 * form turned around, and mirrored() builds the in-out forms from two half-size copies.
 */
#include "engine/actions/EaseFunctions.h"

#include <cmath>
#include <numbers>

namespace eng::ease {
namespace {
constexpr float kBackOvershoot = 1.70158f;  // about 10 % past the end
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

bool atEnd(float t) {
    return t <= 0 || t >= 1;
}

// Both halves of an in-out curve from its "in" curve.
template <class In>
float mirrored(float t, In curveIn) {
    // At rate 2, t = 0.25 gives 0.5 squared, halved: 0.125. t = 0.75 gives 1 - 0.125 = 0.875, and
    // the halves meet at 0.5.
    return t < 0.5f ? curveIn(2 * t) / 2 : 1 - curveIn(2 - 2 * t) / 2;
}
}  // namespace

float in(float t, float rate) {
    return std::pow(t, rate);
}
float out(float t, float rate) {
    // rate must not be 0.
    return std::pow(t, 1 / rate);
}
float inOut(float t, float rate) {
    return mirrored(t, [rate](float u) { return std::pow(u, rate); });
}

float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float backOut(float t) {
    return 1 - backIn(1 - t);
}
float backInOut(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    return mirrored(t, [](float u) { return u * u * ((s + 1) * u - s); });
}

float bounceOut(float t) {
    // Four arcs of one parabola, each lower than the last, touching 1.
    constexpr float k = 7.5625f, w = 2.75f;
    // k is w squared, so the first arc reaches 1 exactly at t = 1 / w. The last one ends at
    // 0.015625 + 0.984375 = 1.
    auto arc = [&](float centre, float floor) {
        float u = t - centre / w;
        return k * u * u + floor;
    };
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) return arc(1.5f, 0.75f);
    if (t < 2.5f / w) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}
float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    return mirrored(t, bounceIn);
}

float elasticIn(float t, float period) {
    // Near t = 0 the formula still swings by about 2^-10, so the start is returned exactly
    // instead.
    if (atEnd(t)) return t;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * kTwoPi / period);
}
float elasticOut(float t, float period) {
    return atEnd(t) ? t : 1 - elasticIn(1 - t, period);
}
float elasticInOut(float t, float period) {
    if (atEnd(t)) return t;
    return mirrored(t, [period](float u) { return elasticIn(u, period); });
}

}  // namespace eng::ease
