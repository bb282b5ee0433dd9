#pragma once
// Small media files the SDL tests write into a temp folder: WAV sound of a
// given length, PNG images of given pixels, the MP3 kept in tests/sdl/data.
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::testing {

inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};

// 16-bit mono PCM at 22050 Hz: a quiet square wave of `milliseconds`.
std::string wavBytes(int milliseconds);

// PNG bytes of a width x height image, pixels row by row from the top.
std::string pngBytes(int width, int height, const std::vector<Color4B>& pixels);
std::string solidPng(int width, int height, Color4B color);
// A one-pixel PNG whose header (with a valid checksum) claims width x height.
std::string pngClaiming(std::uint32_t width, std::uint32_t height);

// A short MP3 (a 0.25 s tone) from the test data folder.
std::string mp3Bytes();

// The colour of pixel (x, y) of a surface, origin top-left.
Color4B pixelOf(const SDL_Surface* surface, int x, int y);

}  // namespace eng::testing
