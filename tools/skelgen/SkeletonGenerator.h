#pragma once
// Generates the default pack's cartoon-baby skeletons: for a skeleton name such
// as "care view" it writes "<name>.json", "<name>.atlas" and the atlas page
// image "<name>.png" into the output folder.
#include <filesystem>
#include <string>
#include <vector>

namespace skelgen {

// Every skeleton name the game uses ("baby Walking", "Bath view", ...).
std::vector<std::string> skeletonNames();

// False, with `error` set, when `name` is unknown or a file cannot be written.
bool generateSkeleton(const std::string& name, const std::filesystem::path& outDir,
                      std::string& error);

}  // namespace skelgen
