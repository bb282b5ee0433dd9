#pragma once
// Review sheets: one PNG per manifest group showing its images with their names.
#include "tools/assetgen/lib/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Reads the images from `packDir` and writes "<group>.png" sheets into `outDir`.
// Returns the number of sheets written, or -1 with `error` set.
int writeContactSheets(const std::vector<Entry>& entries, const std::filesystem::path& packDir,
                       const std::filesystem::path& outDir, std::string& error);

}  // namespace assetgen
