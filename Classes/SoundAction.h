#pragma once
// An action that plays a sound effect for its duration: it starts the effect
// when it starts and stops it whenever it stops (its time is up, the node's
// actions are stopped, the scene ends). In a sequence the next action follows
// after the duration.
#include "engine/actions/Action.h"

#include <string>

class SoundAction : public eng::ActionInterval {
public:
    static eng::Ptr<SoundAction> create(const std::string& fileName, float duration);
    SoundAction(const std::string& fileName, float duration);

    void update(float) override {}
    eng::Ptr<eng::Action> clone() const override;
    eng::Ptr<eng::Action> reverse() const override { return clone(); }

    const std::string& fileName() const { return fileName_; }

protected:
    void onStart() override;
    void onStop() override;

private:
    std::string fileName_;
    unsigned effectId_ = 0;
};
