#pragma once
// Timed callbacks on the main thread. Every callback belongs to a target node
// (or to no node, for engine services) and a key; a target's callbacks run only
// while the node is in the running scene and not paused.
//
// Timing: with delay > 0 the first run comes `delay` seconds after scheduling,
// the later ones `interval` apart; with delay 0 the first run comes after
// `interval`. `repeat` counts the runs after the first (kRepeatForever: no end).
// A timer never runs in the frame it was scheduled in, so "after 0 s" means the
// next frame. Scheduling a key that is still pending only changes its interval:
// its remaining delay and repeat count stay.
//
// Order within a frame: per-frame updates in the order they were scheduled, then
// timers in the order they were first scheduled.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `target` may be null: the timer then runs whenever the director runs.
    void schedule(Node* target, const std::string& key, Callback fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void unschedule(const Node* target, std::string_view key);
    bool isScheduled(const Node* target, std::string_view key) const;
    void unscheduleAllForTarget(const Node* target);

    // Calls target->update(dt) once every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // One scheduler pass: per-frame updates, then timers.
    void update(float dt);

    // Number of live timers (not counting per-frame updates).
    std::size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    using TimerKey = std::pair<const Node*, std::string>;
    struct TimerKeyHash {
        std::size_t operator()(const TimerKey& k) const;
    };

    Timer* find(const Node* target, std::string_view key) const;
    void erase(Timer* timer);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<TimerKey, Timer*, TimerKeyHash> byKey_;
    std::unordered_map<const Node*, std::vector<Timer*>> byTarget_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    bool needsCompact_ = false;
};

// The key of a member-function callback: the bytes of the member pointer, so
// the same method scheduled twice is recognised as the same callback.
template <class F>
std::string memberKey(F fn) {
    std::string key(sizeof fn + 1, '\0');
    key[0] = '\x01';  // keeps member keys apart from named keys
    __builtin_memcpy(key.data() + 1, &fn, sizeof fn);
    return key;
}

}  // namespace eng
