#pragma once
// What the scene graph draws through. Corners are in window points, GL space
// (origin bottom-left), in the order bottom-left, bottom-right, top-right,
// top-left; the back end flips to its own pixel space once.
#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

#include <array>
#include <string>

namespace eng {

enum class BlendMode { Normal, Additive };

using QuadCorners = std::array<Vec2, 4>;

class Renderer {
public:
    virtual ~Renderer() = default;

    // `source` is the part of the texture in texture pixels (origin top-left, as images are
    // stored).
    virtual void drawTexture(const Texture& texture, const Rect& source, const QuadCorners& corners,
                             Color4B tint, BlendMode blend) = 0;
    virtual void drawSolid(const QuadCorners& corners, Color4B color) = 0;

    // Text as a texture; the label node draws it like a sprite. Never null.
    virtual TexturePtr renderText(const std::string& text, const std::string& font, float size) = 0;

    // Clipping to a window rectangle (GL points); nested clips intersect.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
};

}  // namespace eng
