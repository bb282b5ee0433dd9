#pragma once
// The nine babies the levels load: each one's build and the animations it
// plays, with their lengths in seconds of animation time.
#include "tools/skelgen/Baby.h"

#include <string>
#include <utility>
#include <vector>

namespace skelgen {

struct Design {
    std::string name;
    BabyShape shape;
    std::vector<std::pair<std::string, double>> animations;
    double seatDrop;  // how far the root sinks when the baby sits on an edge
};

const std::vector<Design>& designs();
const Design* findDesign(const std::string& name);

}  // namespace skelgen
