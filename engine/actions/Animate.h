#pragma once
// Frame animation: a sprite shows a list of images, `delay` seconds each. It
// ends on the last frame unless restoreOriginalFrame is set, in which case the
// image shown before it started comes back when it stops. The frame index is
// clamped to the first and last frame, so an overshooting ease may drive it.
#include "engine/actions/Action.h"

#include <string>
#include <vector>

namespace eng {

struct Animation {
    std::vector<std::string> frames;  // image names
    float delayPerFrame = 0.1f;
    bool restoreOriginalFrame = false;

    float duration() const { return delayPerFrame * static_cast<float>(frames.size()); }
};

class Animate : public ActionInterval {
public:
    static Ptr<Animate> create(Animation animation);
    explicit Animate(Animation animation);
    void update(float t) override;
    Ptr<Action> clone() const override;
    // The same frames backwards.
    Ptr<Action> reverse() const override;
    const Animation& getAnimation() const { return animation_; }
    // The index update(t) shows.
    int frameIndexAt(float t) const;

protected:
    void onStart() override;
    void onStop() override;

private:
    Animation animation_;
    std::string original_;
    int shown_ = -1;
};

}  // namespace eng
