#pragma once
// Where a region attachment's image lies: its four corners in skeleton space
// and the part of the atlas page that fills them.
#include "engine/core/Geometry.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

#include <array>
#include <functional>

namespace eng::skel {

// Bottom-left, bottom-right, top-right, top-left of the image as it is meant
// to be seen. Without a region the whole attachment rectangle is used.
std::array<Vec2, 4> regionCorners(const Bone& bone, const RegionAttachment& attachment,
                                  const AtlasRegion* region);

// The region's pixels in its page (origin top-left), as stored: a turned
// region takes height x width pixels.
Rect regionSource(const AtlasRegion& region);

// The corners in the order of the stored pixels' bottom-left, bottom-right,
// top-right and top-left, so a turned region is drawn upright.
std::array<Vec2, 4> storedOrder(const std::array<Vec2, 4>& corners, const AtlasRegion& region);

// The box around every attachment the skeleton shows now; empty at the origin
// when it shows none.
Rect poseBounds(const Skeleton& skeleton,
                const std::function<const AtlasRegion*(const RegionAttachment&)>& regionOf);

}  // namespace eng::skel
