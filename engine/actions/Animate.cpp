/*
 * Turns progress into a frame index and sets that image on the target sprite. onStart() notes the
 * current image, update() changes it as the index moves, and onStop() may put it back.
 */
#include "engine/actions/Animate.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<Animate> Animate::create(Animation animation) {
    return std::make_shared<Animate>(std::move(animation));
}

// The base is initialised before animation_, so duration() is read before the move.
Animate::Animate(Animation animation)
    : ActionInterval(animation.duration()), animation_(std::move(animation)) {}

int Animate::frameIndexAt(float t) const {
    int count = static_cast<int>(animation_.frames.size());
    // With 4 frames, t = 0.5 gives index 2, and t = 1 gives 4, which is clamped to 3. There must
    // be at least one frame, or the clamp range is invalid; update() checks this first.
    int index = static_cast<int>(std::floor(t * static_cast<float>(count)));
    return std::clamp(index, 0, count - 1);  // eases may overshoot
}

void Animate::onStart() {
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    original_ = sprite ? sprite->imageName() : std::string();
    if (!sprite) log::engineOnce("Animate", "a frame animation runs only on a sprite");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || animation_.frames.empty()) return;
    int index = frameIndexAt(t);
    // The texture is set only when the index changes; the -1 from onStart() makes the first update
    // show its frame.
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(animation_.frames[static_cast<std::size_t>(index)]);
}

// A sprite that is being destroyed is no longer a Sprite here, so nothing is restored on it.
void Animate::onStop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (animation_.restoreOriginalFrame && sprite && !original_.empty())
        sprite->setTexture(original_);
}

Ptr<Action> Animate::clone() const {
    return create(animation_);
}

Ptr<Action> Animate::reverse() const {
    Animation backwards = animation_;
    std::reverse(backwards.frames.begin(), backwards.frames.end());
    return create(std::move(backwards));
}

}  // namespace eng
