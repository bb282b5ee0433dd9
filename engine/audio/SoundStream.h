#pragma once
// A first look at a sound file's bytes, the same with or without a device, so
// a broken sound is reported alike in a window and headless, in plain words.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Why the bytes cannot be a sound ("empty file", "not an audio stream"), or
// nothing when they start as a stream the mixer reads: an MPEG audio frame
// (after an optional ID3v2 tag), RIFF WAVE, Ogg or FLAC.
std::optional<std::string> soundProblem(std::string_view bytes);

}  // namespace eng
