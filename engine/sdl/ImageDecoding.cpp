/*
 * Decodes image bytes into a surface and holds its size to the renderer's limit. A PNG is checked
 * from its header first, and a decoded image of any format is checked by its real size. The checks
 * share sizeProblem, whose text becomes the caller's error, with empty text meaning the size is
 * accepted.
 */
#include "engine/sdl/ImageDecoding.h"

#include "engine/sdl/RendererLimits.h"

#include <SDL_image.h>

#include <cstdint>
#include <optional>

namespace eng::sdl {
namespace {
constexpr int kPlaceholderSize = 64;
constexpr int kCheckerCell = 8;

// Wide enough for any 32-bit size a header can claim; 4294967295 would not fit an int.
struct Claimed {
    std::uint64_t width = 0, height = 0;
};

// Most significant byte first: 00 00 01 00 gives 256. The cast stops bytes above 0x7F from being
// sign-extended. The caller must make sure that four bytes exist from `at`.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The size a PNG's header claims (signature, then the IHDR chunk with width and
// height), read before the decoder allocates pixels for it.
std::optional<Claimed> pngHeaderSize(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // Eight signature bytes, a four-byte chunk length and the four-byte chunk type put the width
    // at 16 and the height at 20, ending at 24.
    constexpr std::size_t kWidthAt = 16, kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd || !bytes.starts_with(kSignature)) return std::nullopt;
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return Claimed{bigEndian32(bytes, kWidthAt), bigEndian32(bytes, kWidthAt + 4)};
}

// Empty when the renderer can draw an image of this size.
std::string sizeProblem(Claimed size) {
    auto limit = static_cast<std::uint64_t>(kMaxSurfaceSide);
    if (size.width <= limit && size.height <= limit) return {};
    return std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, beyond the " + std::to_string(limit) + " a side the renderer draws";
}

}  // namespace

SurfacePtr decodeImage(std::string_view bytes, std::string& error) {
    if (auto claimed = pngHeaderSize(bytes)) {
        error = sizeProblem(*claimed);
        if (!error.empty()) return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the source over to IMG_Load_RW, which closes it on failure too.
    SurfacePtr image(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!image) {
        error = SDL_GetError();
        return nullptr;
    }
    // Other formats are measured once decoded.
    error =
        sizeProblem({static_cast<std::uint64_t>(image->w), static_cast<std::uint64_t>(image->h)});
    if (!error.empty()) return nullptr;
    return image;
}

SurfacePtr checkerPlaceholder() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    Uint32 grey = SDL_MapRGBA(surface->format, 64, 64, 64, 255);
    for (int y = 0; y < kPlaceholderSize; y += kCheckerCell) {
        for (int x = 0; x < kPlaceholderSize; x += kCheckerCell) {
            SDL_Rect cell{x, y, kCheckerCell, kCheckerCell};
            // Cell (8, 0) sums to 1 and is grey; (8, 8) sums to 2 and is magenta.
            bool even = (x / kCheckerCell + y / kCheckerCell) % 2 == 0;
            SDL_FillRect(surface.get(), &cell, even ? magenta : grey);
        }
    }
    return surface;
}

}  // namespace eng::sdl
