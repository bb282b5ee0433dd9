#pragma once
// One animation as keyed timelines: bone rotations, moves and stretches sampled
// from the recipe's waves, and the face slot's attachment keys.
#include "tools/skelgen/Motion.h"
#include "tools/skelgen/Recipe.h"

#include <map>
#include <string>
#include <vector>

namespace skelgen {

struct Key {
    double time = 0;
    double x = 0, y = 0;  // a rotation keeps its angle in x
};

struct Timeline {
    std::vector<Key> keys;
    bool stepped = false;
};

struct BoneTimelines {
    Timeline rotate, translate, scale;  // empty keys: not keyed
};

struct FaceKey {
    double time = 0;
    std::string attachment;
};

struct Animation {
    std::string name;
    double duration = 0;
    std::map<std::string, BoneTimelines> bones;
    std::vector<FaceKey> face;
};

// Bones whose channels every non-empty animation keys, so that nothing one
// animation moved is left behind by the next.
struct MovableBone {
    const char* name;
    bool moves;      // translate keyed
    bool stretches;  // scale keyed
};
const std::vector<MovableBone>& movableBones();

Animation buildAnimation(const std::string& name, double duration, const MotionContext& context);

}  // namespace skelgen
