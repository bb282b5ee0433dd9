/*
 * Keeps observers in a map keyed by a rising subscription number and calls those whose name
 * matches a posted one. The numbers are never handed out twice, and walking the map gives
 * subscription order.
 */
#include "engine/host/Notifications.h"

#include <vector>

namespace eng {

NotificationCenter::Subscription NotificationCenter::subscribe(const std::string& name,
                                                               Observer observer) {
    Subscription subscription = next_++;
    entries_.emplace(subscription, Entry{name, std::move(observer)});
    return subscription;
}

void NotificationCenter::unsubscribe(Subscription subscription) {
    entries_.erase(subscription);
}

void NotificationCenter::post(const std::string& name) {
    // Observers may subscribe or unsubscribe while the notification runs.
    std::vector<Observer> observers;
    for (const auto& [subscription, entry] : entries_) {
        if (entry.name == name) observers.push_back(entry.observer);
    }
    // These are copies, so an observer unsubscribed during this loop is still called once.
    for (const Observer& observer : observers) observer();
}

NotificationCenter& notifications() {
    static NotificationCenter center;
    return center;
}

}  // namespace eng
