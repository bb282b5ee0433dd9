#pragma once
// A sprite shown in part: a bar that grows from its midpoint. The midpoint
// ((0,0) = lower-left, (0.5,0) = bottom centre) is where the bar starts; the
// change rate says which axes grow with the percentage ((1,0): only x grows,
// y stays full). Drawn by cropping the sprite's texture.
#include "engine/scene/Sprite.h"

namespace eng {

class ProgressBar : public Node {
public:
    static Ptr<ProgressBar> create(Ptr<Sprite> sprite);
    static Ptr<ProgressBar> create(const std::string& image);
    ProgressBar();
    const char* typeName() const override { return "ProgressBar"; }
    std::string imageName() const override;

    void setSprite(Ptr<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { rate_ = rate; }
    Vec2 getBarChangeRate() const { return rate_; }

    // The visible part in unit coordinates of the content ((0,0)-(1,1), y up).
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Ptr<Sprite> sprite_;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace eng
