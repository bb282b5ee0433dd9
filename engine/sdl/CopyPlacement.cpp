#include "engine/sdl/CopyPlacement.h"

#include <cmath>

namespace eng::sdl {

std::optional<CopyPlacement> copyPlacement(const SDL_Vertex (&v)[4]) {
    float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;
    float fx = v[3].position.x - v[0].position.x, fy = v[3].position.y - v[0].position.y;
    float width = std::hypot(ex, ey), height = std::hypot(fx, fy);
    if (width == 0 || height == 0) return std::nullopt;
    if (std::abs(ex * fx + ey * fy) > 1e-3f * width * height) return std::nullopt;
    // In pixel space (y down) an unmirrored image turns clockwise from its
    // bottom edge to its left edge.
    bool mirrored = ex * fy - ey * fx > 0;
    float cx = (v[0].position.x + v[2].position.x) / 2,
          cy = (v[0].position.y + v[2].position.y) / 2;
    double degrees = std::atan2(mirrored ? -ey : ey, mirrored ? -ex : ex) * 180.0 / M_PI;
    return CopyPlacement{{cx - width / 2, cy - height / 2, width, height},
                         degrees,
                         mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
}

}  // namespace eng::sdl
