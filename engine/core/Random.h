#pragma once
// The one engine random source. Seedable, and a script can force the next
// draws, so a headless run can pick any branch the game leaves to chance.
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_(seed); }

    void seed(std::uint64_t seed) {
        seed_(seed);
        forced_.clear();
    }
    // The next draws return these values, in order, before the sequence resumes.
    void force(unsigned value) { forced_.push_back(value); }

    unsigned next();
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1].
    double symmetric() { return unit() * 2.0 - 1.0; }

private:
    void seed_(std::uint64_t seed);

    std::uint64_t state_ = 0;
    std::deque<unsigned> forced_;
};

// The game's choices draw here; a script's forced values go here.
Random& random();

// Visual effects (particles) draw from their own stream, so a forced value
// always reaches the game's next choice, however many effects are running.
Random& effectsRandom();

// Seeds both streams from one seed: a run is fixed by its seed alone.
void seedRandom(std::uint64_t seed);

}  // namespace eng
