#pragma once
// Poses a skeleton from one animation at one moment.
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

// Sets every property the animation keys to its value at `time` (wrapped at
// the duration when looping, held at the end otherwise). Before a timeline's
// first key its property takes the setup value.
void applyAnimation(const AnimationData& animation, Skeleton& skeleton, float time, bool loop);

// Returns every property the animation keys to the setup pose, so a replaced
// animation leaves nothing of itself behind on properties the next one keeps.
void resetKeyedProperties(const AnimationData& animation, Skeleton& skeleton);

}  // namespace eng::skel
