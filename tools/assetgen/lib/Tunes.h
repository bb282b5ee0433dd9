#pragma once
// The pack's two short tunes, synthesised note by note into a WAV file image.
#include <string>

namespace assetgen {

// "title" (a bouncy loop) or "lullaby" (a slow song); false for any other name.
bool renderTune(const std::string& name, std::string& wav);

}  // namespace assetgen
