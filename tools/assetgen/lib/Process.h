#pragma once
// Runs the external tools of the pack (espeak-ng, sox, lame) without a shell, so
// file names with spaces and apostrophes pass through untouched.
#include <string>
#include <vector>

namespace assetgen {

// True when `tool` is an executable on PATH.
bool toolAvailable(const std::string& tool);

// Runs argv[0] with the arguments, its output discarded; true when it exits with 0.
bool runTool(const std::vector<std::string>& argv);

}  // namespace assetgen
