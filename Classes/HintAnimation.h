#pragma once
// A layer carrying a pointing hand and a marker for hint animations. Nothing in
// the game moves them into view: the layer takes part in touch dispatch,
// records the last touch point and claims nothing.
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class HintAnimation : public eng::Layer {
public:
    static eng::Ptr<HintAnimation> create();
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    eng::Sprite* hand() const { return hand_; }
    eng::Sprite* marker() const { return marker_; }
    eng::Vec2 lastTouch() const { return lastTouch_; }

private:
    void record(const std::vector<eng::Touch*>& touches);

    eng::Sprite* hand_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    eng::Vec2 lastTouch_;
};
