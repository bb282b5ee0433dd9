/*
 * Drops keys whose two neighbours both hold the same value, comparing x and y exactly.
 */
#include "tools/skelgen/KeyThinning.h"

namespace skelgen {
namespace {

bool sameValue(const Key& a, const Key& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

std::vector<Key> withoutSteadyKeys(const std::vector<Key>& keys) {
    std::vector<Key> kept;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Neighbours come from the input, not from `kept`, so a run 5 5 5 5 keeps its two ends.
        bool inside = i > 0 && i + 1 < keys.size() && sameValue(keys[i - 1], keys[i]) &&
                      sameValue(keys[i], keys[i + 1]);
        if (!inside) kept.push_back(keys[i]);
    }
    return kept;
}

}  // namespace skelgen
