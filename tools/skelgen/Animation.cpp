/*
 * Builds an animation from a named recipe. The recipe's motions are turned into waves, and all
 * waves acting on the same bone and channel are added and sampled at evenly spaced times, the same
 * times for every bone. Face keys are made separately from the recipe's faces and blink. A recipe
 * without motions yields face keys at most and no bone timelines.
 */
#include "tools/skelgen/Animation.h"

#include "tools/skelgen/BoneNames.h"

#include <algorithm>
#include <cmath>

namespace skelgen {
namespace {

// Linear keys this close follow a sine closely enough to look smooth.
constexpr double kKeysPerSecond = 15;
// One key for every 45 degrees of the fastest wave, for when the rate per second is too coarse for
// it.
constexpr int kKeysPerCycle = 8;
constexpr double kBlinkAt = 0.45;  // of the duration
constexpr double kBlinkSeconds = 0.18;

// Three decimals, so times are kept to the millisecond.
double rounded(double v) {
    return std::round(v * 1000) / 1000;
}

// Returns the number of intervals; there is one key more. With 1.5 s and a jitter of 2 cycles, the
// rate asks for ceil(22.5) = 23 and the cycles for 16; the jitter jumps 4 times, so 23 is rounded
// up to 24 and each jump falls on every sixth key. Both counts start at 1, so even a zero duration
// gives 8 intervals and the division is never by zero.
int sampleCount(const std::vector<Wave>& waves, double duration) {
    double cycles = 1;
    double jitterSteps = 1;
    for (const Wave& w : waves) {
        cycles = std::max(cycles, w.cycles);
        if (w.shape == Shape::Jitter) jitterSteps = std::max(jitterSteps, 2 * w.cycles);
    }
    int n =
        static_cast<int>(std::max(std::ceil(duration * kKeysPerSecond), kKeysPerCycle * cycles));
    // Stepped keys must land on every jump of a jitter.
    auto steps = static_cast<int>(jitterSteps);
    return (n + steps - 1) / steps * steps;
}

// Waves on one channel simply add up; a channel without waves gives 0, the setup pose.
double sum(const std::vector<Wave>& waves, const char* bone, Channel channel, double t, double d) {
    double total = 0;
    for (const Wave& w : waves) {
        if (w.bone == bone && w.channel == channel) total += waveValue(w, t, d);
    }
    return total;
}

bool jitters(const std::vector<Wave>& waves, const char* bone) {
    return std::any_of(waves.begin(), waves.end(),
                       [&](const Wave& w) { return w.bone == bone && w.shape == Shape::Jitter; });
}

std::vector<FaceKey> faceKeys(const Recipe& recipe, double duration) {
    std::vector<FaceKey> keys;
    if (!recipe.face) return keys;
    keys.push_back({0, faceAttachment(*recipe.face)});
    if (recipe.blink) {
        double closed = rounded(duration * kBlinkAt);
        // The cap keeps the reopening inside short animations: at 0.3 s the eyes close at 0.135
        // and open at 0.27 instead of 0.315.
        double open = rounded(std::min(closed + kBlinkSeconds, duration * 0.9));
        keys.push_back({closed, faceAttachment(blinkOf(*recipe.face))});
        keys.push_back({open, faceAttachment(*recipe.face)});
    }
    if (recipe.later) keys.push_back({rounded(duration / 2), faceAttachment(*recipe.later)});
    // Attachment keys have to be in time order, while the later face is pushed last whatever its
    // time. Keys at equal times keep the order they were pushed in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const FaceKey& a, const FaceKey& b) { return a.time < b.time; });
    return keys;
}

}  // namespace

// The flags are moves, then stretches; rotation needs none, as it is keyed for each bone listed. A
// wave on a channel that is not enabled here, or on a bone not listed, has no effect on the
// result.
const std::vector<MovableBone>& movableBones() {
    using namespace bones;
    static const std::vector<MovableBone> list = {
        {kRoot, true, false},           {kHip, true, false},
        {kBody, false, true},           {kHead, false, false},
        {kLeftEar, false, false},       {kRightEar, false, false},
        {kLeftUpperArm, false, false},  {kLeftLowerArm, false, false},
        {kRightUpperArm, false, false}, {kRightLowerArm, false, false},
        {kLeftThigh, false, true},      {kLeftShin, false, false},
        {kRightThigh, false, true},     {kRightShin, false, false},
    };
    return list;
}

Animation buildAnimation(const std::string& name, double duration, const MotionContext& context) {
    const Recipe& recipe = recipeFor(name);
    Animation animation{name, duration, {}, faceKeys(recipe, duration)};
    if (recipe.motions.empty()) return animation;

    // The context is copied so that the waves see this animation's duration and the caller's
    // context stays as it was.
    MotionContext timed = context;
    timed.duration = duration;
    std::vector<Wave> waves;
    for (Motion m : recipe.motions) {
        std::vector<Wave> more = wavesFor(m, timed);
        waves.insert(waves.end(), more.begin(), more.end());
    }
    int n = sampleCount(waves, duration);
    for (const MovableBone& bone : movableBones()) {
        BoneTimelines& timelines = animation.bones[bone.name];
        // A jitter has to jump, not glide, between positions. The flag applies to the whole
        // translate timeline, so other moves on that bone are stepped too.
        timelines.translate.stepped = jitters(waves, bone.name);
        for (int i = 0; i <= n; ++i) {
            // Waves are evaluated at the exact time and only the stored time is rounded, so
            // rounding errors do not add up along the timeline.
            double t = duration * i / n;
            double time = rounded(t);
            timelines.rotate.keys.push_back(
                {time, rounded(sum(waves, bone.name, Channel::Rotate, t, duration)), 0});
            if (bone.moves) {
                timelines.translate.keys.push_back(
                    {time, rounded(sum(waves, bone.name, Channel::MoveX, t, duration)),
                     rounded(sum(waves, bone.name, Channel::MoveY, t, duration))});
            }
            if (bone.stretches) {
                // Scale waves are offsets from the resting size, hence the 1 added; y stays at 1.
                timelines.scale.keys.push_back(
                    {time, rounded(1 + sum(waves, bone.name, Channel::StretchX, t, duration)), 1});
            }
        }
    }
    return animation;
}

}  // namespace skelgen
