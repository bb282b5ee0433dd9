#pragma once
// What the two halves of the skeleton reader (setup pose, animations) share.
#include "engine/skeleton/JsonFields.h"
#include "engine/skeleton/SkeletonData.h"

#include <set>
#include <string>

namespace eng::skel {

struct ReadContext {
    float scale = 1;
    // Newer exports give bezier handles in time and value units; older ones as
    // fractions of the segment, and interpolate rotations the short way round.
    bool newerCurves = false;
    std::set<std::string>* skipped = nullptr;

    void skip(const std::string& feature) const { skipped->insert(feature); }
};

RgbaColor parseColor(const JsonValue& value, std::string_view path);

void readAnimations(const JsonValue& root, const ReadContext& context, SkeletonData& data);

}  // namespace eng::skel
