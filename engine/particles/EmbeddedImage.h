#pragma once
// Particle files may carry their texture inline: base64 text of the image file
// compressed with gzip (or zlib). Decoding is bounded so a hostile file cannot
// inflate without limit.
#include <optional>
#include <string>
#include <string_view>

namespace eng::particles {

constexpr std::size_t kMaxEmbeddedImageBytes = 16u << 20;

// The image file's bytes, or nullopt with `error` set.
std::optional<std::string> decodeEmbeddedImage(std::string_view base64, std::string& error);

}  // namespace eng::particles
