#pragma once
// Writes the skeleton JSON export format: bones, slots, the default skin (as an
// array of skins) and the animations' bone and slot timelines.
#include "tools/skelgen/Animation.h"
#include "tools/skelgen/Rig.h"

#include <string>
#include <vector>

namespace skelgen {

std::string skeletonJson(const Rig& rig, const std::vector<Animation>& animations);

}  // namespace skelgen
