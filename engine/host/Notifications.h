#pragma once
// Named notifications posted by the engine (e.g. "event_come_to_foreground"
// when the drawing surface was re-created) to whoever subscribed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace eng {

class NotificationCenter {
public:
    using Observer = std::function<void()>;
    using Subscription = std::uint64_t;

    Subscription subscribe(const std::string& name, Observer observer);
    void unsubscribe(Subscription subscription);
    // Calls the observers of `name` in the order they subscribed.
    void post(const std::string& name);

private:
    struct Entry {
        std::string name;
        Observer observer;
    };
    std::map<Subscription, Entry> entries_;
    Subscription next_ = 1;
};

NotificationCenter& notifications();

}  // namespace eng
