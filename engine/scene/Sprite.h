#pragma once
// An image. Its content size follows the texture (or the texture rectangle),
// so a texture swap keeps boxes and anchors in step with what is shown.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Sprite : public Node {
public:
    // Through eng::textureCache(); a missing image is a visible placeholder.
    static Ptr<Sprite> create(const std::string& image);
    static Ptr<Sprite> createWithTexture(TexturePtr texture);
    Sprite();
    const char* typeName() const override { return "Sprite"; }
    std::string imageName() const override;

    void setTexture(const std::string& image);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    // The part of the texture shown, in texture pixels (origin top-left).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    TexturePtr texture_;
    Rect textureRect_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
