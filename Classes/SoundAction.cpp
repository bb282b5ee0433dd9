/*
 * Ties a sound effect to the lifetime of an action: onStart keeps the id that playEffect returns,
 * and onStop uses it to end that effect and leave others playing.
 */
#include "Classes/SoundAction.h"

#include "engine/audio/SoundEngine.h"

eng::Ptr<SoundAction> SoundAction::create(const std::string& fileName, float duration) {
    return std::make_shared<SoundAction>(fileName, duration);
}

SoundAction::SoundAction(const std::string& fileName, float duration)
    : eng::ActionInterval(duration), fileName_(fileName) {}

eng::Ptr<eng::Action> SoundAction::clone() const {
    return create(fileName_, getDuration());
}

void SoundAction::onStart() {
    effectId_ = eng::audio().playEffect(fileName_, false);
}

void SoundAction::onStop() {
    eng::audio().stopEffect(effectId_);
}
