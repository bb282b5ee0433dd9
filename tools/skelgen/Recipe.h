#pragma once
// What each animation name the game plays means for the baby: how it moves
// and which faces it shows.
#include "tools/skelgen/Face.h"
#include "tools/skelgen/Motion.h"

#include <optional>
#include <string>
#include <vector>

namespace skelgen {

struct Recipe {
    std::vector<Motion> motions;  // empty: an animation that changes nothing
    std::optional<Face> face;     // shown from the start
    bool blink = false;           // the eyes close once, in the middle
    std::optional<Face> later;    // replaces the face half way through
};

// Throws std::out_of_range for a name no level plays.
const Recipe& recipeFor(const std::string& animation);

}  // namespace skelgen
