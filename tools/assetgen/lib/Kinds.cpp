/*
 * Looks an asset kind up in a fixed table that tells which output it makes and whether its entry
 * must carry a size; in that table exactly the Image kinds need one.
 */
#include "tools/assetgen/lib/Kinds.h"

#include <map>

namespace assetgen {

bool lookupKind(const std::string& kind, KindInfo& info) {
    static const std::map<std::string, KindInfo> kinds = {
        {"emoji", {Output::Image, true}},
        {"scene", {Output::Image, true}},
        {"panel", {Output::Image, true}},
        {"button", {Output::Image, true}},
        {"bar", {Output::Image, true}},
        {"tile", {Output::Image, true}},
        {"hidden", {Output::Image, true}},
        {"title", {Output::Image, true}},
        {"shape", {Output::Image, true}},
        {"voice", {Output::Sound, false}},
        {"effect", {Output::Sound, false}},
        {"music", {Output::Sound, false}},
        {"particle", {Output::Particle, false}},
        {"skeleton", {Output::Skeleton, false}},
        {"atlas", {Output::SkeletonAtlas, false}},
    };
    auto it = kinds.find(kind);
    // On an unknown kind `info` keeps its old contents, so callers test the result first.
    if (it == kinds.end()) return false;
    info = it->second;
    return true;
}

}  // namespace assetgen
