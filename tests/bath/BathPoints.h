#pragma once
// Design points where a finger puts a carried bath tool on its zone (on the
// generated pack at 768x1024). The bath tests and the play-through's bath
// player both use them.
#include "engine/core/Geometry.h"

namespace bath_points {

// The carried shower head meets only the soap rinse zone, the shampoo rinse
// zone (and the soap's, while soap is on), or the face.
inline constexpr eng::Vec2 kShowerOnBody{300, 480};
inline constexpr eng::Vec2 kShowerOnHair{200, 700};
inline constexpr eng::Vec2 kShowerOnFace{400, 700};
// The carried shampoo bottle meets the drop zone above the head.
inline constexpr eng::Vec2 kShampooOverHead{500, 600};
// Inside the pour area.
inline constexpr eng::Vec2 kOverTub{300, 350};
// The lifted sponge meets the left, right scrub zone.
inline constexpr eng::Vec2 kSpongeOnLeft{280, 200};
inline constexpr eng::Vec2 kSpongeOnRight{540, 200};
// A carried towel sits this far above the finger (design units).
inline constexpr float kTowelLift = 100;

}  // namespace bath_points
