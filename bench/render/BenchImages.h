#pragma once
// Images the render benchmarks draw and load, written as PNG files into a
// fresh temp folder when the benchmark starts.
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ImageSpec {
    std::string name;
    int width, height;
};

// Writes every image (a gradient with noise and soft alpha, so decoding does
// real work) and returns the folder.
std::filesystem::path writeImages(const std::vector<ImageSpec>& images);

// 30 sprite images of 48 to 160 pixels.
std::vector<ImageSpec> spriteImages();
// A level's worth: 2 backgrounds 768 x 1024, 8 at 512, 15 at 256, 15 at 96.
std::vector<ImageSpec> sceneImages();

}  // namespace bench
