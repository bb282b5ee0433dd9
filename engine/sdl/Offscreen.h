#pragma once
// Drawing with no video device: a software renderer into a surface at the
// window size, for screenshots of headless runs. Time advances in the
// Runtime's fixed steps (Runtime::kFrame), as fast as the machine allows.
#include "engine/core/Geometry.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Surface.h"

#include <filesystem>
#include <memory>

namespace eng::sdl {

class Offscreen {
public:
    // `points` is the window size; the surface has one pixel per point.
    explicit Offscreen(Size points);

    // Draws the running scene (Director::drawScene) into the surface.
    void render();
    // Renders the current frame and writes it as a PNG; false after one message.
    bool screenshot(const std::filesystem::path& path);

    // The colour at a GL point of the last render (opaque black outside).
    Color4B pixelAt(Vec2 point) const;

private:
    SurfacePtr surface_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace eng::sdl
