#pragma once
// Reads the skeleton JSON export format: bones, slots, the default skin's region
// attachments and the animations' bone, slot and draw-order timelines. Both the
// older layout (skins as an object, normalised curves) and the newer one (skins
// as an array, curves in value units) are accepted. Features a cartoon
// character does not need (meshes, constraints, events, deforms) are skipped
// and named in `skipped`.
#include "engine/skeleton/SkeletonData.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace eng::skel {

struct SkeletonReadResult {
    std::optional<SkeletonData> data;
    std::string error;              // set when data is empty
    std::set<std::string> skipped;  // features present in the file but not supported
};

// Files larger than this are refused before parsing, which bounds the memory a
// hostile file can take.
constexpr std::size_t kMaxSkeletonFileBytes = 16u << 20;

// `scale` multiplies every length: positions, sizes and translations.
SkeletonReadResult readSkeletonJson(std::string_view text, float scale = 1);

}  // namespace eng::skel
