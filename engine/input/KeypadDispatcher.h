#pragma once
// The back key goes to every registered handler, oldest first. A handler
// removed during delivery (its scene was replaced) receives nothing more.
#include "engine/input/TouchHandlers.h"

#include <memory>
#include <vector>

namespace eng {

class KeypadDispatcher {
public:
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    bool hasHandler(const KeypadHandler* handler) const;
    void removeAllHandlers();
    void backKey();

private:
    struct Entry {
        KeypadHandler* handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
