// Cuts a skeleton file down to small fuzz seeds of the same layout: every seed
// keeps the bones, slots and skins, and two neighbouring animations (so queued
// tracks mix), each timeline cut to its first, last and first curved key.
// Parsing sets the pace of the skeleton target: a pack skeleton takes about a
// tenth of a second a run under the fuzz build, a seed a few milliseconds.
// Every seed must still read, or it is useless.
//
//   cut_skeleton OUT_DIR SKELETON.json...
#include "engine/skeleton/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

Json cutKeys(const Json& keys) {
    if (!keys.is_array() || keys.size() <= 3) return keys;
    std::size_t curved = 0;
    for (std::size_t i = 1; i + 1 < keys.size() && !curved; ++i) {
        if (keys[i].is_object() && keys[i].contains("curve")) curved = i;
    }
    Json cut = Json::array({keys.front()});
    cut.push_back(keys[curved ? curved : keys.size() / 2]);
    cut.push_back(keys.back());
    return cut;
}

// Bone and slot timelines: {name: {kind: [keys]}}; the draw order is a key list itself.
Json cutAnimation(const Json& animation) {
    Json cut = animation;
    for (auto& [group, timelines] : cut.items()) {
        if (timelines.is_array()) {
            timelines = cutKeys(timelines);
            continue;
        }
        if (!timelines.is_object()) continue;
        for (auto& [owner, kinds] : timelines.items()) {
            if (!kinds.is_object()) continue;
            for (auto& [kind, keys] : kinds.items()) keys = cutKeys(keys);
        }
    }
    return cut;
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes one seed per animation; false when a seed no longer reads.
bool cut(const std::filesystem::path& source, const std::filesystem::path& outDir) {
    const Json skeleton = Json::parse(slurp(source));
    const Json& animations = skeleton.at("animations");
    std::vector<std::string> names;
    for (const auto& [name, animation] : animations.items()) names.push_back(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        Json seed = skeleton;
        seed["animations"] = Json::object();
        for (std::size_t j : {i, (i + 1) % names.size()}) {
            seed["animations"][names[j]] = cutAnimation(animations.at(names[j]));
        }
        const std::string text = seed.dump();
        auto read = eng::skel::readSkeletonJson(text);
        const auto target = outDir / (source.stem().string() + "-" + std::to_string(i) + ".json");
        if (!read.data) {
            std::fprintf(stderr, "%s: %s\n", target.c_str(), read.error.c_str());
            return false;
        }
        std::ofstream(target, std::ios::binary) << text;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cut_skeleton OUT_DIR SKELETON.json...\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    for (int i = 2; i < argc; ++i) {
        if (!cut(argv[i], outDir)) return 1;
    }
    return 0;
}
