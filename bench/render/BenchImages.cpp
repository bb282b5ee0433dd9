/*
 * Makes PNG test images: two functions list names and sizes, and writeImages draws each one into a
 * new temporary folder and returns its path. The folder is left for the caller to remove.
 */
#include "bench/render/BenchImages.h"

#include "engine/core/Random.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <stdexcept>

namespace bench {

std::filesystem::path writeImages(const std::vector<ImageSpec>& images) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-render-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name only after this
    // call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    std::filesystem::path folder = pattern;
    eng::Random noise(99);
    for (const ImageSpec& spec : images) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, spec.width, spec.height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < spec.height; ++y) {
            // The pitch is in bytes and may exceed width * 4, so the row offset is taken on a byte
            // pointer before the cast.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < spec.width; ++x) {
                // Noise of 0 to 23 disturbs red and lifts blue to 128 to 151, over gradients
                // running across in red and down in green.
                auto jitter = static_cast<Uint8>(noise.next() % 24);
                auto r = static_cast<Uint8>(x * 255 / spec.width);
                auto g = static_cast<Uint8>(y * 255 / spec.height);
                // A border four pixels wide gets alpha 96, so every image mixes translucent and
                // opaque pixels.
                bool edge = x < 4 || y < 4 || x >= spec.width - 4 || y >= spec.height - 4;
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(r ^ jitter), g,
                                     static_cast<Uint8>(128 + jitter), edge ? 96 : 255);
            }
        }
        std::string path = (folder / spec.name).string();
        if (IMG_SavePNG(s, path.c_str()) != 0) throw std::runtime_error(IMG_GetError());
        SDL_FreeSurface(s);
    }
    return folder;
}

std::vector<ImageSpec> spriteImages() {
    std::vector<ImageSpec> out;
    for (int i = 0; i < 30; ++i) {
        // Sides range from 48 to 160; sprite 4 is 83 x 147.
        out.push_back(
            {"sprite" + std::to_string(i) + ".png", 48 + (i * 37) % 113, 48 + (i * 53) % 113});
    }
    return out;
}

std::vector<ImageSpec> sceneImages() {
    std::vector<ImageSpec> out;
    auto add = [&](int count, int w, int h) {
        for (int i = 0; i < count; ++i) {
            // Numbered by the list's size, so names stay unique across the groups: the 512 x 512
            // images start at scene2.png.
            out.push_back({"scene" + std::to_string(out.size()) + ".png", w, h});
        }
    };
    add(2, 768, 1024);
    add(8, 512, 512);
    add(15, 256, 256);
    add(15, 96, 96);
    return out;
}

}  // namespace bench
