#pragma once
// The repository's manifest and game sources, as the tests see them.
#include "tools/assetgen/lib/Manifest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen::testing {

inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("PB_SOURCE_DIR");
    return dir ? dir : ".";
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<Entry> repositoryManifest() {
    std::vector<Entry> entries;
    std::string error;
    EXPECT_TRUE(
        parseManifest(readText(sourceDir() / "tools/assetgen/manifest.txt"), entries, error))
        << error;
    return entries;
}

// The game's own sources: every .cpp and .h under Classes/.
inline std::vector<std::filesystem::path> gameSources() {
    std::vector<std::filesystem::path> files;
    for (auto& f : std::filesystem::recursive_directory_iterator(sourceDir() / "Classes")) {
        auto ext = f.path().extension();
        if (ext == ".cpp" || ext == ".h") files.push_back(f.path());
    }
    return files;
}

}  // namespace assetgen::testing
