#pragma once
// Keys that change no pose. The generator samples every timeline at a fixed
// rate, so long stretches of equal keys are common; the reader pays for each.
#include "tools/skelgen/Animation.h"

#include <vector>

namespace skelgen {

// The keys without those inside a run of equal values (x and y alike). Both
// curves a generated timeline has, linear and stepped, hold a run's value
// exactly between its ends, so keeping the first and last key of each run
// gives the same value at every time, and the last key keeps the duration.
std::vector<Key> withoutSteadyKeys(const std::vector<Key>& keys);

}  // namespace skelgen
