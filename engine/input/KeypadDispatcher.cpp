/*
 * Delivers the back key over a copy of the handler list. The copy shares its entries with the
 * list, so clearing an entry's alive flag on removal also reaches a delivery already under way.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace eng {

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (handler && !hasHandler(handler))
        entries_.push_back(std::make_shared<Entry>(Entry{handler}));
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    std::erase_if(entries_, [&](const auto& e) {
        if (e->handler != handler) return false;
        e->alive = false;
        return true;
    });
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->handler == handler; });
}

void KeypadDispatcher::removeAllHandlers() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
}

void KeypadDispatcher::backKey() {
    // A handler added during the loop, even one removed and added again, waits for the next key.
    for (const auto& e : std::vector<std::shared_ptr<Entry>>(entries_)) {
        if (e->alive) e->handler->onBackKey();
    }
}

}  // namespace eng
