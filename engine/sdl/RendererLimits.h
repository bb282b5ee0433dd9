#pragma once
// The largest surface SDL's software renderer draws correctly. Its triangle
// filler reads outside the target on a surface 16384 pixels on a side (seen
// under the sanitizers); 8192 draws correctly. Windows and images beyond it are
// refused rather than drawn by luck.
namespace eng::sdl {

inline constexpr int kMaxSurfaceSide = 8192;

}  // namespace eng::sdl
