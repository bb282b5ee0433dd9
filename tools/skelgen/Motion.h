#pragma once
// Body movements as sums of simple periodic or one-way waves on bone channels.
// Values are relative to the setup pose: degrees for rotations, skeleton units
// for moves, and fractions added to 1 for stretches.
#include <string>
#include <utility>
#include <vector>

namespace skelgen {

enum class Motion {
    Breathe,
    Calm,
    Droop,
    EyeRoll,
    Cry,
    Clap,
    Hop,
    StepLeft,
    StepRight,
    LeanLeft,
    LeanRight,
    WiggleLeft,
    WiggleRight,
    Dance,
    Scald,
    Relief,
    Drink,
    Chew,
    ShakeHead,
    Drowse,
    SleepBreath,
    Wave,
    Seated,
    Slide,
    WaterBob,
    Dive,
    Stroke,
};

enum class Channel { Rotate, MoveX, MoveY, StretchX };

enum class Shape {
    Sine,    // amount * sin(2 pi cycles t + phase)
    Pulse,   // 0 -> amount -> 0, `cycles` times
    Hold,    // amount all along
    Rise,    // eases from 0 to amount
    Fall,    // eases from amount to 0
    Jitter,  // jumps between +amount and -amount, 2 * cycles times
};

struct Wave {
    Wave(std::string bone_, Channel channel_, Shape shape_, double amount_, double cycles_ = 1,
         double phase_ = 0)
        : bone(std::move(bone_)),
          channel(channel_),
          shape(shape_),
          amount(amount_),
          cycles(cycles_),
          phase(phase_) {}

    std::string bone;
    Channel channel;
    Shape shape;
    double amount;
    double cycles = 1;
    double phase = 0;
};

// What a motion needs to know about the rig it moves.
struct MotionContext {
    double duration = 1;
    double seatDrop = 0;  // how far the root sinks for the baby to sit on an edge
    double height = 0;    // top of the head above the root
};

std::vector<Wave> wavesFor(Motion motion, const MotionContext& context);

// The value of one wave at time t of the animation.
double waveValue(const Wave& wave, double t, double duration);

}  // namespace skelgen
