#pragma once
// The one engine clock: game time in seconds, advanced only by the frame loop,
// so a scripted run sees the same times on every machine.

namespace eng {

class Clock {
public:
    double now() const { return now_; }
    void advance(double dt) { now_ += dt; }
    void reset() { now_ = 0.0; }

private:
    double now_ = 0.0;
};

Clock& clock();

}  // namespace eng
