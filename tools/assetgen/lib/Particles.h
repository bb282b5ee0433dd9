#pragma once
// Particle effects written as XML property lists in the particle-designer layout.
#include "tools/assetgen/lib/Manifest.h"

#include <string>

namespace assetgen {

// The property list of a `particle` entry: its preset ("effect=burst", "stream",
// "bubbles", "stars", "sand", "celebration", "notes", "powder", "float"), colour
// ("c=") and texture image ("texture="). False, with `error`, for an unknown preset.
bool particlePlist(const Entry& e, std::string& plist, std::string& error);

}  // namespace assetgen
