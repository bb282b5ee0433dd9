#pragma once
// Voice cues (espeak-ng), effects (sox) and tunes, all encoded as MP3 with lame.
#include "tools/assetgen/lib/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The words a voice cue says: its file name without the extension, a level prefix
// such as "BathView_", numbering and surrounding spaces.
std::string voiceWords(const std::string& fileName);

// A valid MP3 of `frames` silent frames, for when a tool is missing.
std::string silentMp3(int frames);

// Writes the sound of `e` to `out`, using the file `wav` on the way. A missing
// tool writes silence and adds a warning. False, with `error`, for a bad entry.
bool makeSound(const Entry& e, const std::filesystem::path& out, const std::filesystem::path& wav,
               std::vector<std::string>& warnings, std::string& error);

}  // namespace assetgen
