/*
 * Turns a rectangle of a node's content into four transformed corners and passes them to the
 * renderer with the crop, tint and blend mode.
 */
#include "engine/scene/TextureQuad.h"

#include <utility>

namespace eng {

void drawTextureQuad(Renderer& renderer, const Texture& texture, const AffineTransform& world,
                     const TextureQuad& quad) {
    const Rect& r = quad.local;
    // Lower-left, lower-right, upper-right, upper-left, as seen before the transform; the swaps
    // below rely on this order.
    QuadCorners corners = {world.apply({r.minX(), r.minY()}), world.apply({r.maxX(), r.minY()}),
                           world.apply({r.maxX(), r.maxY()}), world.apply({r.minX(), r.maxY()})};
    // Mirroring swaps which corner each texture corner lands on.
    if (quad.flipX) {
        std::swap(corners[0], corners[1]);
        std::swap(corners[2], corners[3]);
    }
    if (quad.flipY) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    renderer.drawTexture(texture, quad.source, corners, quad.tint, quad.blend);
}

}  // namespace eng
