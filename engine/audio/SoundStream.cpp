#include "engine/audio/SoundStream.h"

#include <cstdint>

namespace eng {
namespace {

std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

// The ID3v2 tag's whole length (10-byte header, syncsafe size), 0 without one.
std::size_t id3Length(std::string_view bytes) {
    constexpr std::size_t kHeader = 10;
    if (bytes.size() < kHeader || !bytes.starts_with("ID3")) return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < kHeader; ++i) size = size << 7 | (byteAt(bytes, i) & 0x7F);
    bool footer = (byteAt(bytes, 5) & 0x10) != 0;
    return kHeader + size + (footer ? kHeader : 0);
}

// An MPEG audio frame header: 11 sync bits, then a version, layer, bitrate and
// sample rate that are not the reserved or invalid values.
bool isMpegFrame(std::string_view bytes, std::size_t at) {
    if (bytes.size() < at + 4) return false;
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < 4; ++i) h = h << 8 | byteAt(bytes, at + i);
    bool sync = (h >> 21) == 0x7FF;
    unsigned version = h >> 19 & 3, layer = h >> 17 & 3, bitrate = h >> 12 & 15, rate = h >> 10 & 3;
    return sync && version != 1 && layer != 0 && bitrate != 0 && bitrate != 15 && rate != 3;
}

bool isContainer(std::string_view bytes) {
    bool wave = bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
    return wave || bytes.starts_with("OggS") || bytes.starts_with("fLaC");
}

}  // namespace

std::optional<std::string> soundProblem(std::string_view bytes) {
    if (bytes.empty()) return "empty file";
    if (isContainer(bytes) || isMpegFrame(bytes, id3Length(bytes))) return std::nullopt;
    return "not an audio stream";
}

}  // namespace eng
