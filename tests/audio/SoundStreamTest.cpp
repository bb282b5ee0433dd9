/*
 * Feeds soundProblem the opening bytes of several stream kinds and compares its answer: no value
 * for bytes that may be a sound, otherwise the reason as text.
 */
#include "engine/audio/SoundStream.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The zero padding makes the input longer than the bare header. Pass 0 where more bytes must
// follow directly, as the ID3 tag below does.
std::string bytes(std::initializer_list<unsigned> values, std::size_t padding = 64) {
    std::string out;
    for (unsigned v : values) out.push_back(static_cast<char>(v));
    return out + std::string(padding, '\0');
}

using namespace std::string_literals;

TEST(SoundStream, NamesWhyBytesCannotBeASound) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::string> problem;
    };
    const std::string kBad = "not an audio stream";
    // An ID3v2 tag of 4 bytes, then the frame header at offset 14.
    const std::string tag = bytes({'I', 'D', '3', 4, 0, 0, 0, 0, 0, 4, 'x', 'x', 'x', 'x'}, 0);
    // Each rejected frame header differs from the accepted FF FB 90 64 in one byte, so only the
    // field named in its label can be the cause. Inputs with zero bytes inside need the s suffix
    // or an explicit length; a plain literal would end at its first zero.
    const Case cases[] = {
        {"nothing", "", "empty file"},
        {"text", "ID3 this is no audio at all", kBad},
        {"MPEG-1 layer III frame", bytes({0xFF, 0xFB, 0x90, 0x64}), std::nullopt},
        {"MPEG-2 layer III frame (the pack's)", bytes({0xFF, 0xF3, 0x80, 0xC4}), std::nullopt},
        {"frame after an ID3 tag", tag + bytes({0xFF, 0xFB, 0x90, 0x64}), std::nullopt},
        {"ID3 tag then garbage", tag + "garbage garbage", kBad},
        {"reserved version", bytes({0xFF, 0xEB, 0x90, 0x64}), kBad},
        {"reserved layer", bytes({0xFF, 0xF9, 0x90, 0x64}), kBad},
        {"bad bitrate", bytes({0xFF, 0xFB, 0xF0, 0x64}), kBad},
        {"reserved sample rate", bytes({0xFF, 0xFB, 0x9C, 0x64}), kBad},
        {"cut inside the frame header", std::string("\xFF\xFB", 2), kBad},
        {"WAVE", "RIFF\x24\0\0\0WAVEfmt "s, std::nullopt},
        {"RIFF of another kind", "RIFF\x24\0\0\0AVI LIST"s, kBad},
        {"Ogg", "OggS\0\x02"s, std::nullopt},
        {"FLAC", "fLaC\0\0\0\x22"s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(soundProblem(c.bytes), c.problem) << c.what;
}

}  // namespace
}  // namespace eng
