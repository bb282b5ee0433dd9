#pragma once
// A full-window node that receives touches and the back key. With touches
// enabled it gets every touch that no targeted handler swallowed (multi-touch
// callbacks). Turning touches off takes effect at once: a touch that moves or
// ends while they are off is not delivered.
//
// A layer that would rather claim touches one by one overrides
// registerWithTouchDispatcher() to add itself as a targeted handler and
// overrides the onTouch* callbacks.
#include "engine/input/TouchHandlers.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node,
              public TargetedTouchHandler,
              public StandardTouchHandler,
              public KeypadHandler {
public:
    static Ptr<Layer> create();
    Layer();
    ~Layer() override;
    const char* typeName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Game time at which touches last went from on to off; negative while they
    // are on or were never on (the scene dump shows how long they have been off).
    double touchOffSince() const { return touchOffSince_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    // Targeted callbacks, used only by layers that register as targeted.
    bool onTouchBegan(Touch*) override { return false; }

protected:
    // Default: a standard (multi-touch) handler at priority 0.
    virtual void registerWithTouchDispatcher();
    void unregisterTouch();

private:
    bool touchEnabled_ = false;
    double touchOffSince_ = -1;
    bool keypadEnabled_ = false;
};

}  // namespace eng
