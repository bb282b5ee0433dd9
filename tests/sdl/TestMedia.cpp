/*
 * Builds WAV and PNG bytes in memory and reads single pixels back from surfaces. The WAV header is
 * written field by field, while PNGs are encoded by SDL_image from a filled surface. An oversized
 * header is made by patching a real one-pixel PNG.
 */
#include "tests/sdl/TestMedia.h"

#include "tests/storage/TempFolder.h"

#include <SDL_image.h>

#include <cstdlib>
#include <stdexcept>

namespace eng::testing {
namespace {

// Writes the low byte first, as WAV needs: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void appendLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string wavBytes(int milliseconds) {
    constexpr std::uint32_t rate = 22050;
    // 100 ms gives 2205 samples, or 4410 bytes. The product fits 32 bits up to 194783 ms.
    std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::uint32_t dataSize = samples * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36.
    appendLE(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    appendLE(out, 16, 4);
    appendLE(out, 1, 2);  // PCM
    appendLE(out, 1, 2);  // mono
    appendLE(out, rate, 4);
    appendLE(out, rate * 2, 4);
    appendLE(out, 2, 2);
    appendLE(out, 16, 2);
    out += "data";
    appendLE(out, dataSize, 4);
    // The sign flips after 50 samples, so a full wave takes 100, about 220 Hz. 0xf800 is -2048 as
    // a signed 16-bit sample.
    for (std::uint32_t i = 0; i < samples; ++i) appendLE(out, (i / 50) % 2 ? 0x0800 : 0xf800, 2);
    return out;
}

// `pixels` must hold at least width * height entries, as the index is not checked.
std::string pngBytes(int width, int height, const std::vector<Color4B>& pixels) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const Color4B& c = pixels[static_cast<std::size_t>(y * width + x)];
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    // The memory stream can't grow, so the buffer allows for raw pixel size plus 1024 bytes of
    // overhead.
    std::string out(static_cast<std::size_t>(width * height * 4 + 1024), '\0');
    SDL_RWops* sink = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 keeps the stream open, so its position afterwards gives the encoded length.
    if (IMG_SavePNG_RW(surface, sink, 0) != 0) throw std::runtime_error(IMG_GetError());
    out.resize(static_cast<std::size_t>(SDL_RWtell(sink)));
    SDL_RWclose(sink);
    SDL_FreeSurface(surface);
    return out;
}

std::string solidPng(int width, int height, Color4B color) {
    return pngBytes(width, height,
                    std::vector<Color4B>(static_cast<std::size_t>(width * height), color));
}

std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = solidPng(1, 1, kRed);
    // After the 8-byte signature and 4-byte length comes the chunk type at 12, then 13 bytes of
    // header data at 16, then the checksum at 29.
    constexpr std::size_t kChunkType = 12, kData = 16, kDataSize = 13;
    // PNG numbers are big-endian, so the low byte goes last.
    auto put32 = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + 3 - i] = static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put32(kData, width);
    put32(kData + 4, height);
    // The checksum covers type and data, 4 + 13 bytes, so it has to be computed after both sizes
    // are in place.
    put32(kData + kDataSize, SDL_crc32(0, png.data() + kChunkType, 4 + kDataSize));
    return png;
}

std::string mp3Bytes() {
    const char* source = std::getenv("PB_SOURCE_DIR");
    std::filesystem::path root = source ? source : ".";
    return readText(root / "tests/sdl/data/beep.mp3");
}

Color4B pixelOf(const SDL_Surface* surface, int x, int y) {
    // Steps by pitch, since a row may be padded beyond its pixels.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Color4B c;
    SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace eng::testing
