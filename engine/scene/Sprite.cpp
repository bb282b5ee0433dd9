/*
 * Shows a texture, or a rectangle of it, as a node. Both setTexture() overloads end in
 * setTextureRect(), which stores the rectangle and makes the content size equal to it; draw() then
 * spreads that rectangle over the current content size, tinted with the node's colour and opacity.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/TextureQuad.h"

namespace eng {

Ptr<Sprite> Sprite::create(const std::string& image) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(image);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::string Sprite::imageName() const {
    return texture_ ? texture_->name() : std::string();
}

void Sprite::setTexture(const std::string& image) {
    setTexture(textureCache().addImage(image));
}

// Drops any earlier crop by selecting the full texture, so a wanted part must be set afterwards. A
// null texture gives an empty rectangle and a zero content size.
void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    float w = texture_ ? static_cast<float>(texture_->width()) : 0;
    float h = texture_ ? static_cast<float>(texture_->height()) : 0;
    setTextureRect(Rect(0, 0, w, h));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    Size size = getContentSize();
    drawTextureQuad(renderer, *texture_, world,
                    {textureRect_, Rect(0, 0, size.width, size.height),
                     tintOf(getColor(), getOpacity()), blend_, flippedX_, flippedY_});
}

}  // namespace eng
