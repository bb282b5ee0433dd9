#include "tests/assets/ManifestFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

fs::path packDir() {
    return testing::sourceDir() / "build" / "assets";
}

fs::path gameBinary() {
    return PB_GAME_BINARY;
}

struct Tile {
    int level;
    int x, y;  // a point inside the tile, in design points
};

// The tile centres of the level screen; tiles 7 to 11 are on the page above.
const Tile kTiles[] = {{1, 220, 760}, {2, 532, 760},  {3, 220, 505}, {4, 532, 505},
                       {5, 220, 250}, {6, 532, 250},  {7, 220, 760}, {8, 532, 760},
                       {9, 220, 505}, {10, 532, 505}, {11, 380, 250}};

// Runs the game headless from the title screen into one level and returns the trace.
std::string walkInto(const Tile& tile, const fs::path& dir) {
    fs::path script = dir / "walk.txt", trace = dir / "trace.jsonl",
             settings = dir / "settings.json";
    fs::remove(trace);
    std::ofstream(settings) << R"({"levelNoSeq": 12, "IsFirstTime": false})";
    std::ofstream out(script);
    out << "wait 8\ntap 308 456\nwait 4\n";
    if (tile.level >= 7) out << "drag 384 300 384 800 0.5\nwait 2\n";
    out << "tap " << tile.x << " " << tile.y << "\nwait 6\nquit\n";
    out.close();
    std::string command = gameBinary().string() + " --headless --assets " + packDir().string() +
                          " --settings " + settings.string() + " --script " + script.string() +
                          " --trace " + trace.string() + " > " + (dir / "log.txt").string() +
                          " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::readText(dir / "log.txt");
    return testing::readText(trace);
}

// Every scene the game can reach opens all its images, sounds, particles and skeletons
// from the pack; a name the pack does not make, or a file it cannot read, shows up as
// an asset event in the trace.
TEST(SceneWalk, EveryReachableSceneFindsAllItsAssets) {
    if (!fs::exists(packDir() / ".complete"))
        GTEST_SKIP() << "no generated pack in " << packDir() << " (./test or ./play makes it)";
    fs::path dir = fs::temp_directory_path() / ("pb_asset_scene_walk_" + std::to_string(getpid()));
    fs::create_directories(dir);
    static const std::regex sceneEvent(R"re("ev":"scene","op":"\w+","layer":"(\w+)")re");
    std::set<std::string> scenes;
    for (const Tile& tile : kTiles) {
        std::string trace = walkInto(tile, dir);
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.find("\"ev\":\"asset\""), std::string::npos)
                << "walking into level " << tile.level << ": " << line;
            std::smatch m;
            if (std::regex_search(line, m, sceneEvent)) scenes.insert(m[1].str());
        }
    }
    fs::remove_all(dir);
    std::string visited;
    for (const auto& s : scenes) visited += " " + s;
    std::cout << "scenes visited:" << visited << "\n";
    // The walk must at least get through the title and the level screen into a level.
    EXPECT_TRUE(scenes.count("Mainscreen")) << visited;
    EXPECT_TRUE(scenes.count("levelscreen")) << visited;
    EXPECT_GE(scenes.size(), 4u) << visited;
}

}  // namespace
}  // namespace assetgen
