/*
 * Turns a body motion into a list of waves, each driving one channel of one bone, and works out
 * what a wave is worth at a given time. wavesFor picks the list, using small builder functions
 * that take a side, a size or a cycle count, so that left and right versions and related poses
 * share their numbers. Waves on the same bone and channel stay separate entries whose values add
 * up, which is how a held pose gets a sway on top. waveValue then evaluates one wave from its
 * arguments alone, so times can be asked for in any order.
 */
#include "tools/skelgen/Motion.h"

#include "tools/skelgen/BoneNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skelgen {
namespace {

using namespace bones;
constexpr double kPi = std::numbers::pi;

// Whole cycles at about `perSecond`, at least one, so a looping animation ends
// where it started.
double cyclesAt(double perSecond, double duration) {
    // Rounding to a whole number closes the loop, and the floor of 1 keeps short animations
    // moving: 3 per second over 1.4 s gives round(4.2) = 4, while over 0.1 s it gives round(0.3) =
    // 0, raised to 1.
    return std::max(1.0, std::round(perSecond * duration));
}

// Appends without merging, so a bone and channel that already have a wave in `w` simply get
// another one to be summed with it.
void add(std::vector<Wave>& w, std::vector<Wave> more) {
    w.insert(w.end(), more.begin(), more.end());
}

std::vector<Wave> breathe(double head, double arms) {
    // Left and right limbs take opposite signs so that they move as mirror images. The stretch is
    // a fraction added to 1, so 0.012 swells the body to 1.012 and narrows it to 0.988.
    return {{kBody, Channel::StretchX, Shape::Sine, 0.012},
            {kHead, Channel::Rotate, Shape::Sine, head},
            {kLeftUpperArm, Channel::Rotate, Shape::Sine, arms},
            {kRightUpperArm, Channel::Rotate, Shape::Sine, -arms},
            {kLeftEar, Channel::Rotate, Shape::Sine, 6, 2},
            {kRightEar, Channel::Rotate, Shape::Sine, -6, 2}};
}

// Both arms up beside the head, swaying.
std::vector<Wave> armsUp(double sway, double cycles) {
    // The Hold sets the raised pose and the Sine swings around it: with a sway of 10 the left
    // upper arm moves between -120 and -100 degrees.
    return {{kLeftUpperArm, Channel::Rotate, Shape::Hold, -110},
            {kRightUpperArm, Channel::Rotate, Shape::Hold, 110},
            {kLeftUpperArm, Channel::Rotate, Shape::Sine, sway, cycles},
            {kRightUpperArm, Channel::Rotate, Shape::Sine, -sway, cycles},
            {kLeftLowerArm, Channel::Rotate, Shape::Sine, 15, cycles},
            {kRightLowerArm, Channel::Rotate, Shape::Sine, -15, cycles}};
}

std::vector<Wave> hop(double height, double hops) {
    // Root and thighs share the Pulse shape and the hop count, so the legs spread exactly as the
    // body rises. With height 30 and 2 hops the root is at 0 at the start, at 30 a quarter of the
    // way through and back at 0 half way.
    std::vector<Wave> w = {{kRoot, Channel::MoveY, Shape::Pulse, height, hops},
                           {kLeftThigh, Channel::Rotate, Shape::Pulse, -8, hops},
                           {kRightThigh, Channel::Rotate, Shape::Pulse, 8, hops},
                           {kHead, Channel::Rotate, Shape::Sine, 5},
                           {kLeftEar, Channel::Rotate, Shape::Sine, 10, hops},
                           {kRightEar, Channel::Rotate, Shape::Sine, -10, hops}};
    add(w, armsUp(10, hops));
    return w;
}

// side +1 steps with the left leg, -1 with the right: the stepping thigh
// foreshortens as the knee comes towards the viewer and the weight shifts over.
std::vector<Wave> step(double side) {
    const char* thigh = side > 0 ? kLeftThigh : kRightThigh;
    // One Pulse over the whole animation starts and ends at the setup pose. At the middle the
    // thigh's stretch is 1 - 0.28 = 0.72. The arm amounts are picked by side because the arms
    // swing unequally: -12 and 20 for the left step become -20 and 12 for the right, which is the
    // mirror image.
    return {{thigh, Channel::StretchX, Shape::Pulse, -0.28},
            {kHip, Channel::MoveX, Shape::Pulse, 10 * side},
            {kBody, Channel::Rotate, Shape::Pulse, -4 * side},
            {kRoot, Channel::MoveY, Shape::Pulse, 6},
            {kLeftUpperArm, Channel::Rotate, Shape::Pulse, side > 0 ? -12.0 : -20.0},
            {kRightUpperArm, Channel::Rotate, Shape::Pulse, side > 0 ? 20.0 : 12.0},
            {kHead, Channel::Rotate, Shape::Pulse, 4 * side},
            {kLeftEar, Channel::Rotate, Shape::Sine, 8, 2},
            {kRightEar, Channel::Rotate, Shape::Sine, -8, 2}};
}

std::vector<Wave> lean(double side) {
    // The Hold waves keep the shifted weight from the first moment to the last, with no easing in.
    // For side +1 the body turns between 1.5 and 4.5 degrees, 3 held plus or minus 1.5.
    std::vector<Wave> w = {{kHip, Channel::MoveX, Shape::Hold, -8 * side},
                           {kBody, Channel::Rotate, Shape::Hold, 3 * side},
                           {kBody, Channel::Rotate, Shape::Sine, 1.5}};
    add(w, breathe(3, 4));
    return w;
}

std::vector<Wave> wiggle(double side) {
    // The head's phase of a quarter turn puts it at its full 10 * side when the animation starts,
    // while hip and body start at 0. It still loops, because 2 whole cycles bring it back to that
    // same value. Both upper arms have the same sign here, so they swing the same way round
    // instead of mirroring each other.
    return {{kHip, Channel::MoveX, Shape::Hold, -8 * side},
            {kHip, Channel::Rotate, Shape::Sine, 8 * side, 2},
            {kBody, Channel::Rotate, Shape::Sine, -6 * side, 2},
            {kHead, Channel::Rotate, Shape::Sine, 10 * side, 2, kPi / 2},
            {kLeftUpperArm, Channel::Rotate, Shape::Sine, 25, 2},
            {kRightUpperArm, Channel::Rotate, Shape::Sine, 25, 2},
            {kLeftEar, Channel::Rotate, Shape::Sine, 15, 4},
            {kRightEar, Channel::Rotate, Shape::Sine, -15, 4}};
}

// Sobbing: the whole baby jerks from side to side, fists at the eyes.
std::vector<Wave> cry(double duration) {
    double sobs = cyclesAt(3, duration);
    // The jitter runs at its own faster rate. For 2 s there are 6 sobs and 12 jitter cycles, which
    // make 24 half steps. Whole cycles always give an even number of half steps, so the end is
    // back on +5, where the start was.
    return {{kRoot, Channel::MoveX, Shape::Jitter, 5, cyclesAt(6, duration)},
            {kBody, Channel::StretchX, Shape::Sine, 0.03, sobs},
            {kHead, Channel::Rotate, Shape::Sine, 6, sobs},
            {kLeftUpperArm, Channel::Rotate, Shape::Hold, -120},
            {kLeftUpperArm, Channel::Rotate, Shape::Sine, 6, sobs},
            {kLeftLowerArm, Channel::Rotate, Shape::Hold, -110},
            {kRightUpperArm, Channel::Rotate, Shape::Hold, 120},
            {kRightUpperArm, Channel::Rotate, Shape::Sine, -6, sobs},
            {kRightLowerArm, Channel::Rotate, Shape::Hold, 110},
            {kLeftEar, Channel::Rotate, Shape::Sine, 10, sobs},
            {kRightEar, Channel::Rotate, Shape::Sine, -10, sobs}};
}

std::vector<Wave> clap(double duration) {
    // At least two claps, however short the animation: 0.5 s gives round(0.9) = 1, raised to 2,
    // and 3 s gives round(5.4) = 5. The count is whole so that each Pulse has returned to 0 at the
    // end.
    double claps = std::max(2.0, std::round(duration * 1.8));
    return {{kLeftUpperArm, Channel::Rotate, Shape::Pulse, 60, claps},
            {kLeftLowerArm, Channel::Rotate, Shape::Pulse, 50, claps},
            {kRightUpperArm, Channel::Rotate, Shape::Pulse, -60, claps},
            {kRightLowerArm, Channel::Rotate, Shape::Pulse, -50, claps},
            {kRoot, Channel::MoveY, Shape::Pulse, 8, claps},
            {kHead, Channel::Rotate, Shape::Sine, 4, claps},
            {kLeftEar, Channel::Rotate, Shape::Sine, 8, claps},
            {kRightEar, Channel::Rotate, Shape::Sine, -8, claps}};
}

std::vector<Wave> droop() {
    // Small held offsets with little movement, so this can be added to another motion to sadden
    // it. Alone, the head stays between -8 and -4 degrees.
    return {{kHead, Channel::Rotate, Shape::Hold, -6},
            {kHead, Channel::Rotate, Shape::Sine, 2},
            {kBody, Channel::StretchX, Shape::Sine, 0.01},
            {kLeftUpperArm, Channel::Rotate, Shape::Hold, 6},
            {kRightUpperArm, Channel::Rotate, Shape::Hold, -6},
            {kLeftEar, Channel::Rotate, Shape::Hold, -12},
            {kRightEar, Channel::Rotate, Shape::Hold, 12}};
}

// Both hands in front of the mouth, holding a bottle or a cup.
std::vector<Wave> holdToMouth() {
    // The arms are held without any sway, so the hands stay put relative to the body while it
    // breathes.
    return {{kLeftUpperArm, Channel::Rotate, Shape::Hold, 50},
            {kLeftLowerArm, Channel::Rotate, Shape::Hold, 70},
            {kRightUpperArm, Channel::Rotate, Shape::Hold, -50},
            {kRightLowerArm, Channel::Rotate, Shape::Hold, -70},
            {kHead, Channel::Rotate, Shape::Sine, 2, 2},
            {kBody, Channel::StretchX, Shape::Sine, 0.015, 2}};
}

std::vector<Wave> seated(double drop) {
    // `drop` is a positive distance and is negated to lower the root. A phase of pi turns a sine
    // into its negative, so when the left thigh is at +10 degrees the right one is at -10, and
    // both start from about 0.
    return {{kRoot, Channel::MoveY, Shape::Hold, -drop},
            {kLeftThigh, Channel::Rotate, Shape::Sine, 10},
            {kRightThigh, Channel::Rotate, Shape::Sine, 10, 1, kPi},
            {kLeftShin, Channel::Rotate, Shape::Sine, 8},
            {kRightShin, Channel::Rotate, Shape::Sine, 8, 1, kPi}};
}

// Lying forward in the water, head first along +x.
std::vector<Wave> swimPose(Shape shape, double height) {
    // The shape is a parameter so that one set of amounts serves both the way into the pose and
    // the pose itself: Rise ends on the values that Hold keeps. The moves scale with the baby's
    // height, so a height of 200 shifts the root by -90 in x and +90 in y.
    return {{kRoot, Channel::Rotate, shape, -80},
            {kRoot, Channel::MoveX, shape, -0.45 * height},
            {kRoot, Channel::MoveY, shape, 0.45 * height},
            {kLeftUpperArm, Channel::Rotate, shape, -140},
            {kRightUpperArm, Channel::Rotate, shape, 140},
            // The head turns back up so the face looks ahead out of the water.
            {kHead, Channel::Rotate, shape, 65}};
}

}  // namespace

// Only `seatDrop` and `height` are needed for poses that depend on the rig, and `duration` only
// where the cycle count follows the length. The switch has no default label, which lets compilers
// that check enum switches point out a Motion without a case.
std::vector<Wave> wavesFor(Motion motion, const MotionContext& context) {
    double d = context.duration;
    std::vector<Wave> w;
    switch (motion) {
        case Motion::Breathe:
            return breathe(3, 4);
        case Motion::Calm:
            return breathe(2, 3);
        case Motion::Droop:
            return droop();
        case Motion::EyeRoll:
            return {{kHead, Channel::Rotate, Shape::Sine, 7},
                    {kBody, Channel::StretchX, Shape::Sine, 0.012},
                    {kLeftEar, Channel::Rotate, Shape::Sine, 5},
                    {kRightEar, Channel::Rotate, Shape::Sine, -5}};
        case Motion::Cry:
            return cry(d);
        case Motion::Clap:
            return clap(d);
        case Motion::Hop:
            return hop(30, 2);
        case Motion::StepLeft:
            return step(1);
        case Motion::StepRight:
            return step(-1);
        case Motion::LeanLeft:
            return lean(1);
        case Motion::LeanRight:
            return lean(-1);
        case Motion::WiggleLeft:
            return wiggle(1);
        case Motion::WiggleRight:
            return wiggle(-1);
        case Motion::Dance:
            w = hop(30, 2);
            // The head already has a 5 degree sine from hop. This faster one is added to it, so
            // the total can never pass 13 degrees either way.
            add(w, {{kHead, Channel::Rotate, Shape::Sine, 8, 2},
                    {kBody, Channel::Rotate, Shape::Sine, 5, 2}});
            return w;
        case Motion::Scald:
            // The root jumps once, peaking half way, while the arms, head and body shake through 4
            // cycles.
            w = {{kRoot, Channel::MoveY, Shape::Pulse, 40},
                 {kHead, Channel::Rotate, Shape::Sine, 6, 4},
                 {kBody, Channel::StretchX, Shape::Sine, 0.03, 4}};
            add(w, armsUp(8, 4));
            return w;
        case Motion::Relief:
            // The squeeze is deepest half way through, where breathe's sine on the same channel
            // crosses 0, so the body's stretch is 0.96 there.
            w = {{kBody, Channel::StretchX, Shape::Pulse, -0.04}};
            add(w, breathe(3, 4));
            return w;
        case Motion::Drink:
            return holdToMouth();
        case Motion::Chew:
            // The 3 chewing cycles run over holdToMouth's 2 slower ones on the same head and body
            // channels, and both counts are whole, so the sum still loops.
            w = {{kHead, Channel::Rotate, Shape::Sine, 3, 3},
                 {kBody, Channel::StretchX, Shape::Sine, 0.02, 3}};
            add(w, holdToMouth());
            return w;
        case Motion::ShakeHead:
            return {{kHead, Channel::Rotate, Shape::Sine, 12, 2},
                    {kLeftUpperArm, Channel::Rotate, Shape::Hold, 8},
                    {kRightUpperArm, Channel::Rotate, Shape::Hold, -8},
                    {kLeftEar, Channel::Rotate, Shape::Sine, 8, 2},
                    {kRightEar, Channel::Rotate, Shape::Sine, -8, 2}};
        case Motion::Drowse:
            // These amounts are the ones SleepBreath holds, so sleeping can follow without a jump.
            // Change them in both places.
            return {{kHead, Channel::Rotate, Shape::Rise, -10},
                    {kBody, Channel::StretchX, Shape::Rise, -0.03},
                    {kLeftUpperArm, Channel::Rotate, Shape::Rise, 8},
                    {kRightUpperArm, Channel::Rotate, Shape::Rise, -8}};
        case Motion::SleepBreath:
            // The sines start at 0, so the first moment is exactly Drowse's final pose. The body's
            // stretch then moves between 0.94 and 1.
            return {{kHead, Channel::Rotate, Shape::Hold, -10},
                    {kHead, Channel::Rotate, Shape::Sine, 1},
                    {kBody, Channel::StretchX, Shape::Hold, -0.03},
                    {kBody, Channel::StretchX, Shape::Sine, 0.03},
                    {kLeftUpperArm, Channel::Rotate, Shape::Hold, 8},
                    {kRightUpperArm, Channel::Rotate, Shape::Hold, -8}};
        case Motion::Wave:
            // The forearm does the waving, from 15 to 65 degrees, over an upper arm that only
            // moves between 109 and 121.
            return {{kRightUpperArm, Channel::Rotate, Shape::Hold, 115},
                    {kRightUpperArm, Channel::Rotate, Shape::Sine, 6, 2},
                    {kRightLowerArm, Channel::Rotate, Shape::Hold, 40},
                    {kRightLowerArm, Channel::Rotate, Shape::Sine, 25, 3},
                    {kHead, Channel::Rotate, Shape::Sine, 5},
                    {kLeftUpperArm, Channel::Rotate, Shape::Sine, 4},
                    {kBody, Channel::StretchX, Shape::Sine, 0.012}};
        case Motion::Seated:
            return seated(context.seatDrop);
        case Motion::Slide:
            // Fall starts at the root height that Seated holds and eases up to the setup height:
            // with a seatDrop of 50 the root goes from -50 through -25 half way to 0.
            return {{kRoot, Channel::MoveY, Shape::Fall, -context.seatDrop},
                    {kRoot, Channel::Rotate, Shape::Pulse, -12},
                    {kLeftUpperArm, Channel::Rotate, Shape::Pulse, -60},
                    {kRightUpperArm, Channel::Rotate, Shape::Pulse, 60}};
        case Motion::WaterBob:
            return {{kRoot, Channel::MoveY, Shape::Sine, 8},
                    {kLeftUpperArm, Channel::Rotate, Shape::Sine, 12},
                    {kRightUpperArm, Channel::Rotate, Shape::Sine, -12},
                    {kHead, Channel::Rotate, Shape::Sine, 3},
                    {kLeftEar, Channel::Rotate, Shape::Sine, 6, 2},
                    {kRightEar, Channel::Rotate, Shape::Sine, -6, 2}};
        case Motion::Dive:
            return swimPose(Shape::Rise, context.height);
        case Motion::Stroke:
            w = swimPose(Shape::Hold, context.height);
            // Added to the held swim pose, so the first moment matches the end of Dive. A quarter
            // of the way through, the left arm is at -140 + 60 = -80 degrees and the right, half a
            // cycle apart, at 140 - 60 = 80.
            add(w, {{kLeftUpperArm, Channel::Rotate, Shape::Sine, 60},
                    {kRightUpperArm, Channel::Rotate, Shape::Sine, 60, 1, kPi},
                    {kLeftThigh, Channel::Rotate, Shape::Sine, 15, 2},
                    {kRightThigh, Channel::Rotate, Shape::Sine, 15, 2, kPi},
                    {kHead, Channel::Rotate, Shape::Sine, 3}});
            return w;
    }
    // Reached only for a value that is no Motion enumerator, and gives an empty list.
    return w;
}

double waveValue(const Wave& wave, double t, double duration) {
    // Progress from 0 to 1. Times outside the animation take the value at its nearer end, and a
    // duration of 0 or less counts as the start instead of dividing by it.
    double u = duration > 0 ? std::clamp(t / duration, 0.0, 1.0) : 0;
    // Smoothstep, which has no slope at either end, so Rise and Fall start and stop gently: a
    // quarter of the way through it is about 0.16, half way 0.5.
    double eased = u * u * (3 - 2 * u);
    switch (wave.shape) {
        case Shape::Sine:
            // Only this shape reads the phase. Cycles must be whole for the last value to equal
            // the first.
            return wave.amount * std::sin(2 * kPi * wave.cycles * u + wave.phase);
        case Shape::Pulse:
            // Swings between 0 and the amount without changing sign, peaking in the middle of each
            // cycle.
            return wave.amount * (1 - std::cos(2 * kPi * wave.cycles * u)) / 2;
        case Shape::Hold:
            return wave.amount;
        case Shape::Rise:
            return wave.amount * eased;
        case Shape::Fall:
            return wave.amount * (1 - eased);
        case Shape::Jitter: {
            // Half-step index; a tiny nudge keeps a key that lands exactly on
            // a step boundary on the new side.
            auto half = static_cast<long>(std::floor(u * 2 * wave.cycles + 1e-9));
            // Even half steps are positive: with 3 cycles, half way through is half step 3, which
            // gives -amount.
            return half % 2 == 0 ? wave.amount : -wave.amount;
        }
    }
    return 0;
}

}  // namespace skelgen
