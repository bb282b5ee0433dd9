/*
 * Turns the base64 text of a texture carried inside a particle file into the bytes of the image
 * file. The text is first decoded to compressed bytes, then inflated chunk by chunk. Either stage
 * ends the whole decode on failure, with a message left in the caller's error string.
 */
#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include <array>

namespace eng::particles {
namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace and '=' are skipped wherever they stand; bits left over at the end, fewer than eight,
// are dropped.
std::optional<std::string> fromBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int value = base64Value(c);
        if (value < 0) return std::nullopt;
        // "TW" gives 19 and 22, so the buffer holds 1238 with 12 bits; shifting right by 4 yields
        // 77, 'M', and 4 bits wait for the next character.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

std::optional<std::string> inflateBounded(const std::string& compressed, std::string& error) {
    z_stream stream{};
    // 15 window bits + 32: accept both gzip and zlib headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "cannot start decompression";
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    std::array<char, 16384> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after each chunk, so the output overshoots the limit by at most 16384 bytes.
        if (out.size() > kMaxEmbeddedImageBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // Input that ends too early leaves the status at Z_OK, which is reported below as invalid
        // data.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = out.size() > kMaxEmbeddedImageBytes ? "embedded image too large"
                                                    : "embedded image is not valid compressed data";
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> decodeEmbeddedImage(std::string_view base64, std::string& error) {
    // Four characters carry three bytes, so this allows at most 24 MiB of compressed data, which
    // also fits zlib's uInt count.
    if (base64.size() > 2 * kMaxEmbeddedImageBytes) {
        error = "embedded image too large";
        return std::nullopt;
    }
    auto compressed = fromBase64(base64);
    if (!compressed || compressed->empty()) {
        error = "embedded image is not base64";
        return std::nullopt;
    }
    return inflateBounded(*compressed, error);
}

}  // namespace eng::particles
