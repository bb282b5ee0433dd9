#pragma once
// The kinds of asset the generator can make, and what each needs from its entry.
#include <string>

namespace assetgen {

enum class Output { Image, Sound, Particle, Skeleton, SkeletonAtlas };

struct KindInfo {
    Output output;
    bool needsSize;
};

// False when `kind` is not one the generator knows.
bool lookupKind(const std::string& kind, KindInfo& info);

}  // namespace assetgen
