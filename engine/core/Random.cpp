/*
 * Steps a 64-bit state and mixes it into each draw, unless forced values are queued; those go out
 * first and leave the state untouched.
 */
#include "engine/core/Random.h"

namespace eng {

void Random::seed_(std::uint64_t seed) {
    state_ = seed;
}

// splitmix64: small, fast, and the same sequence on every platform.
unsigned Random::next() {
    if (!forced_.empty()) {
        unsigned value = forced_.front();
        forced_.pop_front();
        return value;
    }
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<unsigned>(z >> 32);
}

Random& random() {
    static Random instance;
    return instance;
}

Random& effectsRandom() {
    static Random instance(~std::uint64_t{1});
    return instance;
}

void seedRandom(std::uint64_t seed) {
    random().seed(seed);
    // The complement keeps the two streams' seeds different; seed 1 restores the pair they are
    // constructed with.
    effectsRandom().seed(~seed);
}

}  // namespace eng
