/*
 * Keeps all touch handlers in one sorted list and follows each finger from down to up or cancel. A
 * down offers the touch to targeted handlers and records who claimed it; later events go to those
 * claimants first and then, unless the touch was swallowed, to the standard handlers. Entries are
 * shared between the list, its copies and the claims, so the alive flag cleared on removal is seen
 * by all of them.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <tuple>

namespace eng {

// One registration. The add methods set exactly one of the two handler pointers, and which one is
// set decides the kind.
struct TouchDispatcher::Entry {
    TargetedTouchHandler* targeted = nullptr;
    StandardTouchHandler* standard = nullptr;
    int priority = 0;
    bool swallows = false;
    // Grows with each insertion and is inverted in order(), so the newer entry sorts first: ~1 is
    // smaller than ~0, which puts serial 1 ahead of serial 0.
    std::uint64_t serial = 0;
    bool alive = true;

    // Targeted handlers before standard ones; lower priority first; newest first.
    auto order() const { return std::tuple(standard != nullptr, priority, ~serial); }
};

// A finger's state while it is down. Handlers are given a pointer to the touch inside, so that
// pointer stays the same from began to the end but must not be kept after it.
struct TouchDispatcher::Held {
    Touch touch;
    std::vector<std::shared_ptr<Entry>> claimedBy;  // in serving order
    bool swallowed = false;
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::insert(std::shared_ptr<Entry> entry) {
    entry->serial = nextSerial_++;
    // Keeps the list sorted without a full sort. A targeted entry at priority 0 lands after one at
    // -128 yet before a standard entry at -500, because the kind is compared before the priority.
    auto at =
        std::upper_bound(entries_.begin(), entries_.end(), entry,
                         [](const auto& a, const auto& b) { return a->order() < b->order(); });
    entries_.insert(at, std::move(entry));
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, int priority,
                                         bool swallows) {
    if (!handler || hasTargetedHandler(handler)) return;
    auto entry = std::make_shared<Entry>();
    entry->targeted = handler;
    entry->priority = priority;
    entry->swallows = swallows;
    insert(std::move(entry));
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority) {
    if (!handler || hasStandardHandler(handler)) return;
    auto entry = std::make_shared<Entry>();
    entry->standard = handler;
    entry->priority = priority;
    insert(std::move(entry));
}

void TouchDispatcher::remove(const void* handler, bool targeted) {
    std::erase_if(entries_, [&](const auto& e) {
        // Picks the pointer of the requested kind, so an object registered as both kinds loses
        // only that registration, and both addresses come from the same base type.
        const void* h = targeted ? static_cast<const void*>(e->targeted)
                                 : static_cast<const void*>(e->standard);
        if (h != handler) return false;
        e->alive = false;  // a delivery in progress skips it from now on
        return true;
    });
}

void TouchDispatcher::removeTargetedHandler(TargetedTouchHandler* handler) {
    remove(handler, true);
}
void TouchDispatcher::removeStandardHandler(StandardTouchHandler* handler) {
    remove(handler, false);
}

bool TouchDispatcher::hasTargetedHandler(const TargetedTouchHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->targeted == handler; });
}

bool TouchDispatcher::hasStandardHandler(const StandardTouchHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->standard == handler; });
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
}

std::vector<std::shared_ptr<TouchDispatcher::Entry>> TouchDispatcher::snapshot() const {
    return entries_;
}

void TouchDispatcher::touchDown(int finger, Vec2 at) {
    if (held_.contains(finger)) touchCancel(finger, at);
    auto held = std::make_shared<Held>(Held{Touch(finger, at), {}, false});
    // Stored before any handler runs, so a handler can already find this finger as held; the local
    // pointer keeps the touch alive if the map entry goes away meanwhile.
    held_[finger] = held;
    Touch* touch = &held->touch;
    auto entries = snapshot();
    for (const auto& e : entries) {
        if (!e->targeted || !e->alive) continue;
        if (!e->targeted->onTouchBegan(touch)) continue;
        held->claimedBy.push_back(e);
        // A swallowing claim ends the search. If A claims without swallowing and B then swallows,
        // both receive the moves and the end, while later targeted handlers and all standard ones
        // never hear of the touch.
        if (e->swallows) {
            held->swallowed = true;
            break;
        }
    }
    if (held->swallowed) return;
    for (const auto& e : entries) {
        if (e->standard && e->alive) e->standard->onTouchesBegan({touch});
    }
}

void TouchDispatcher::deliver(int finger, Vec2 at, Phase phase) {
    auto it = held_.find(finger);
    if (it == held_.end()) return;
    std::shared_ptr<Held> held = it->second;  // alive for this delivery whatever handlers do
    // An ending touch leaves the map before its callbacks run, so a handler that calls cancelAll()
    // or puts the same finger down again cannot end this touch a second time.
    if (phase != Phase::Moved) held_.erase(it);
    Touch* touch = &held->touch;
    // Runs for an end too. After down at x 10, move to 15 and up at 20, onTouchEnded sees location
    // 20, previous 15 and start 10.
    touch->moveTo(at);
    for (const auto& e : held->claimedBy) {
        if (!e->alive) continue;
        switch (phase) {
            case Phase::Moved:
                e->targeted->onTouchMoved(touch);
                break;
            case Phase::Ended:
                e->targeted->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                e->targeted->onTouchCancelled(touch);
                break;
        }
    }
    if (held->swallowed) return;
    // Standard handlers are not recorded per touch; whoever is registered now is served, so one
    // added while a finger is down can get moves or an end without a began.
    for (const auto& e : snapshot()) {
        if (!e->standard || !e->alive) continue;
        switch (phase) {
            case Phase::Moved:
                e->standard->onTouchesMoved({touch});
                break;
            case Phase::Ended:
                e->standard->onTouchesEnded({touch});
                break;
            case Phase::Cancelled:
                e->standard->onTouchesCancelled({touch});
                break;
        }
    }
}

void TouchDispatcher::touchMove(int finger, Vec2 at) {
    deliver(finger, at, Phase::Moved);
}
void TouchDispatcher::touchUp(int finger, Vec2 at) {
    deliver(finger, at, Phase::Ended);
}
void TouchDispatcher::touchCancel(int finger, Vec2 at) {
    deliver(finger, at, Phase::Cancelled);
}

void TouchDispatcher::cancelAll() {
    // Works from a copied list of fingers because touchCancel() erases from held_. Each finger is
    // looked up again, since a callback may already have ended it.
    for (int finger : heldFingers()) {
        auto it = held_.find(finger);
        if (it != held_.end()) touchCancel(finger, it->second->touch.location());
    }
}

std::vector<int> TouchDispatcher::heldFingers() const {
    std::vector<int> fingers;
    for (const auto& [finger, held] : held_) fingers.push_back(finger);
    return fingers;
}

}  // namespace eng
