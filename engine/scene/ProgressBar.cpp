/*
 * Draws the part of a sprite's texture that a percentage uncovers. The setters only store state;
 * draw() asks visibleFraction() for a rectangle in unit coordinates, then scales it into texture
 * pixels for the crop and into content points for the destination. The sprite is held but not
 * added as a child: it supplies texture, rectangle, blend mode and flips, while tint and size come
 * from the bar itself.
 */
#include "engine/scene/ProgressBar.h"

#include "engine/scene/TextureQuad.h"

#include <algorithm>

namespace eng {
namespace {
// One axis of the bar: the shown share grows out of the midpoint, so that it
// reaches both edges together when full.
std::pair<float, float> visibleSpan(float midpoint, float rate, float fraction) {
    float share = std::clamp((1 - rate) + rate * fraction, 0.0f, 1.0f);
    float mid = std::clamp(midpoint, 0.0f, 1.0f);
    // With midpoint 0.5, rate 1 and fraction 0.4 the share is 0.4 and the start is 0.5 * 0.6 =
    // 0.3, so 0.3 to 0.7 shows.
    return {mid * (1 - share), share};
}
}  // namespace

Ptr<ProgressBar> ProgressBar::create(Ptr<Sprite> sprite) {
    auto bar = std::make_shared<ProgressBar>();
    bar->setSprite(std::move(sprite));
    return bar;
}

Ptr<ProgressBar> ProgressBar::create(const std::string& image) {
    return create(Sprite::create(image));
}

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

std::string ProgressBar::imageName() const {
    return sprite_ ? sprite_->imageName() : std::string();
}

void ProgressBar::setSprite(Ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is read at this moment, so resizing the sprite later does not resize the bar.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressBar::setPercentage(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::visibleFraction() const {
    auto [x, w] = visibleSpan(midpoint_.x, rate_.x, percent_ / 100);
    auto [y, h] = visibleSpan(midpoint_.y, rate_.y, percent_ / 100);
    return {x, y, w, h};
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world) {
    if (!sprite_ || !sprite_->getTexture()) return;
    Rect part = visibleFraction();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    // For a part reaching up to y = 0.25, the source starts 1 - 0.25 = 0.75 of the way down the
    // rectangle.
    const Rect& whole = sprite_->getTextureRect();
    // Texture rows run top-down, the bar's unit space bottom-up.
    Rect source(whole.minX() + part.minX() * whole.size.width,
                whole.minY() + (1 - part.maxY()) * whole.size.height,
                part.size.width * whole.size.width, part.size.height * whole.size.height);
    Size size = getContentSize();
    Rect local(part.minX() * size.width, part.minY() * size.height, part.size.width * size.width,
               part.size.height * size.height);
    drawTextureQuad(renderer, *sprite_->getTexture(), world,
                    {source, local, tintOf(getColor(), getOpacity()), sprite_->getBlendMode(),
                     sprite_->isFlippedX(), sprite_->isFlippedY()});
}

}  // namespace eng
