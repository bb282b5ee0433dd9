#pragma once
// The two kinds of touch receivers. A targeted handler sees one touch at a
// time, claims it by returning true from onTouchBegan, and then receives only
// the moves and the end of the touches it claimed. A standard (multi-touch)
// handler, such as a layer, receives every touch no targeted handler swallowed.
#include <vector>

namespace eng {

struct Touch;

class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void onBackKey() {}
};

}  // namespace eng
