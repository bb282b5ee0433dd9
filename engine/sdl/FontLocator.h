#pragma once
// Which font file a font name the game uses stands for.
#include <filesystem>
#include <string>

namespace eng::sdl {

// A font file in the asset root with that name; "arial" as the metric-compatible
// Liberation Sans; otherwise what fontconfig matches for the name, falling back
// to any sans-serif face. Empty when the machine has no font at all.
std::filesystem::path locateFont(const std::string& name);

}  // namespace eng::sdl
