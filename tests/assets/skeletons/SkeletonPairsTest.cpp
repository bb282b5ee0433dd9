/*
 * Checks the generated skeletons from two sides: the repository manifest must list each one with
 * its atlas, and the animations named in the game's sources must exist in them. The skeletons are
 * generated into a temporary folder, read back with the engine's reader and reduced to a map from
 * file name to animation names. Only the animation test builds that map; the manifest test needs
 * no more than the generator's list of names.
 */
#include "engine/skeleton/SkeletonJson.h"
#include "tests/assets/ManifestFixture.h"
#include "tools/assetgen/lib/CodeNames.h"
#include "tools/skelgen/SkeletonGenerator.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <map>
#include <set>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Each skeleton of the pack, generated once and read back with the engine's reader.
const std::map<std::string, std::set<std::string>>& packSkeletons() {
    // The lambda runs on the first call only, so its failed expectations are reported in whichever
    // test calls first.
    static const std::map<std::string, std::set<std::string>> skeletons = [] {
        std::map<std::string, std::set<std::string>> out;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        fs::path dir =
            fs::temp_directory_path() / ("pb_asset_skeletons_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const std::string& name : skelgen::skeletonNames()) {
            std::string error;
            EXPECT_TRUE(skelgen::generateSkeleton(name, dir, error)) << name << ": " << error;
            auto read = eng::skel::readSkeletonJson(testing::readText(dir / (name + ".json")));
            EXPECT_TRUE(read.data.has_value()) << name << ": " << read.error;
            // The expectation above has already failed here. A skeleton that cannot be read gets
            // no key in the map, and neither does one without animations, since the key is made by
            // the insert below.
            if (!read.data) continue;
            for (const auto& a : read.data->animations) out[name + ".json"].insert(a.name);
        }
        fs::remove_all(dir);
        return out;
    }();
    return skeletons;
}

TEST(SkeletonPairs, TheManifestListsEverySkeletonWithItsAtlas) {
    std::set<std::string> made;
    for (const Entry& e : testing::repositoryManifest()) made.insert(e.name);
    for (const std::string& name : skelgen::skeletonNames()) {
        EXPECT_TRUE(made.count(name + ".json")) << name;
        EXPECT_TRUE(made.count(name + ".atlas")) << name;
    }
}

// An unknown animation only logs, so a missing one would silently freeze a baby: every
// animation a game source drives must exist in a skeleton that source loads.
TEST(SkeletonPairs, EveryAnimationTheGameDrivesExistsInItsSkeleton) {
    const auto& skeletons = packSkeletons();
    int checked = 0;
    for (const auto& file : testing::gameSources()) {
        std::string source = testing::readText(file);
        std::vector<std::string> loaded;
        for (const std::string& name : quotedAssetNames(source))
            if (skeletons.count(name)) loaded.push_back(name);
        // A source that quotes no known skeleton is passed over, and its animations are not
        // counted in the total.
        if (loaded.empty()) continue;
        for (const std::string& animation : drivenAnimations(source)) {
            ++checked;
            bool found = false;
            // One match among the loaded skeletons is enough, because the source text is not
            // traced to the node it drives. The names in loaded were filtered by the map's keys,
            // so at() cannot throw.
            for (const std::string& skeleton : loaded)
                found = found || skeletons.at(skeleton).count(animation);
            EXPECT_TRUE(found) << file.filename() << " drives \"" << animation << "\" on "
                               << loaded.front()
                               << (loaded.size() > 1 ? " (or another it loads)" : "")
                               << ", which has no such animation";
        }
    }
    std::cout << "checked " << checked << " (skeleton, animation) pairs in the game's code\n";
}

}  // namespace
}  // namespace assetgen
