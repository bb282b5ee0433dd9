#pragma once
// Routes touches: first the targeted handlers by priority (lower first; equal
// priority: the most recently added first), each of which may claim a touch
// and may swallow it; then the standard handlers (layers) receive every touch
// no claiming handler swallowed, its moves and its end included. Handlers may
// be added or removed while an event is delivered: a removed one receives
// nothing more, an added one starts with the next event.
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandlers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace eng {

// Ordinary menus are served before everything that registers at priority 0.
inline constexpr int kMenuHandlerPriority = -128;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a handler that is already registered changes nothing.
    void addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows);
    void addStandardHandler(StandardTouchHandler* handler, int priority = 0);
    void removeTargetedHandler(TargetedTouchHandler* handler);
    void removeStandardHandler(StandardTouchHandler* handler);
    bool hasTargetedHandler(const TargetedTouchHandler* handler) const;
    bool hasStandardHandler(const StandardTouchHandler* handler) const;
    void removeAllHandlers();

    // Input, in GL points. A down on a finger that is already held first
    // cancels that touch; a move, up or cancel of a finger not held is ignored.
    void touchDown(int finger, Vec2 at);
    void touchMove(int finger, Vec2 at);
    void touchUp(int finger, Vec2 at);
    void touchCancel(int finger, Vec2 at);
    // Cancels every touch still held (the app leaving the foreground).
    void cancelAll();
    std::vector<int> heldFingers() const;

private:
    struct Entry;
    struct Held;
    enum class Phase { Moved, Ended, Cancelled };

    std::vector<std::shared_ptr<Entry>> snapshot() const;
    void deliver(int finger, Vec2 at, Phase phase);
    void insert(std::shared_ptr<Entry> entry);
    void remove(const void* handler, bool targeted);

    std::vector<std::shared_ptr<Entry>> entries_;  // in serving order
    std::map<int, std::shared_ptr<Held>> held_;
    std::uint64_t nextSerial_ = 0;
};

}  // namespace eng
