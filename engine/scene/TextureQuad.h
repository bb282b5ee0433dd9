#pragma once
// Drawing part of a texture over a rectangle of a node's content: what
// sprites, buttons, labels and progress bars share.
#include "engine/render/Renderer.h"

namespace eng {

struct TextureQuad {
    Rect source;  // texture pixels, origin top-left
    Rect local;   // content points, origin bottom-left
    Color4B tint;
    BlendMode blend = BlendMode::Normal;
    bool flipX = false, flipY = false;
};

void drawTextureQuad(Renderer& renderer, const Texture& texture, const AffineTransform& world,
                     const TextureQuad& quad);

inline Color4B tintOf(Color3B color, std::uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

}  // namespace eng
