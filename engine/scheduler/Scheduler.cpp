/*
 * Runs per-frame updates and keyed timers in one update() pass. timers_ owns the timers, while
 * byKey_ and byTarget_ hold raw pointers to the live ones. Removal has two stages: erase() takes a
 * timer out of both maps and marks it dead, and compact() frees the dead after both loops. Indices
 * and references used by the loops thus stay valid while callbacks schedule and unschedule. Update
 * entries are marked and freed in the same way, but are found by scanning.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
// Frame times are sums of 1/60 steps; a timer due "now" must not slip a frame
// because of rounding.
constexpr double kEpsilon = 1e-5;

template <class T>
bool targetActive(const T& entry) {
    // A null target counts as active, so timers without a node are not held back.
    return entry.target == nullptr || entry.target->isActive();
}
}  // namespace

struct Scheduler::Timer {
    Node* target;
    std::string key;
    Callback fn;
    float interval;
    unsigned repeat;  // runs left after the next one
    float delay;      // before the first run; 0: the first run waits `interval`
    // Seconds counted towards the next run, including any excess carried over from the last one.
    double elapsed = 0;
    bool waitingForFirstRun = true;
    bool fresh = true;  // scheduled during this frame: starts counting next frame
    bool dead = false;
};

struct Scheduler::UpdateEntry {
    Node* target;
    bool fresh = true;
    bool dead = false;
};

std::size_t Scheduler::TimerKeyHash::operator()(const TimerKey& k) const {
    return std::hash<const void*>()(k.first) ^ (std::hash<std::string>()(k.second) * 31);
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) const {
    auto it = byKey_.find(TimerKey{target, std::string(key)});
    return it == byKey_.end() ? nullptr : it->second;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay) {
    if (Timer* pending = find(target, key)) {
        // The earlier callback stays as well; the new `fn` is discarded.
        pending->interval = interval;  // remaining delay and repeat count stay
        return;
    }
    auto timer =
        std::make_unique<Timer>(Timer{target, key, std::move(fn), interval, repeat, delay});
    // The raw pointers survive growth of timers_, because the vector moves the unique_ptrs and not
    // the timers.
    byKey_[TimerKey{target, key}] = timer.get();
    byTarget_[target].push_back(timer.get());
    timers_.push_back(std::move(timer));
}

void Scheduler::erase(Timer* timer) {
    // A dead timer is already out of the maps, and its key may belong to a newer timer that a
    // second erase would unlist.
    if (timer->dead) return;
    timer->dead = true;
    byKey_.erase(TimerKey{timer->target, timer->key});
    auto it = byTarget_.find(timer->target);
    if (it != byTarget_.end()) {
        std::erase(it->second, timer);
        if (it->second.empty()) byTarget_.erase(it);
    }
    needsCompact_ = true;
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    if (Timer* timer = find(target, key)) erase(timer);
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    // Iterates over a copy, since erase() edits this very vector and removes the map entry once it
    // is empty.
    for (Timer* timer : std::vector<Timer*>(it->second)) erase(timer);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (isUpdateScheduled(target)) return;
    updates_.push_back(std::make_unique<UpdateEntry>(UpdateEntry{target}));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto& entry : updates_) {
        if (entry->target == target && !entry->dead) {
            entry->dead = true;
            // The entry lingers until compact(), by which time the node may be gone.
            entry->target = nullptr;
            needsCompact_ = true;
        }
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const auto& e) { return !e->dead && e->target == target; });
}

std::size_t Scheduler::timerCount() const {
    return byKey_.size();
}

void Scheduler::update(float dt) {
    // Indices, not iterators: callbacks may schedule more (they run from the next frame).
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.dead || !targetActive(entry)) continue;
        if (std::exchange(entry.fresh, false)) continue;
        entry.target->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        // A skipped timer gains no elapsed time, so after a pause it goes on from where it
        // stopped.
        if (timer.dead || !targetActive(timer)) continue;
        // The first active pass only clears the flag, without counting its dt.
        if (std::exchange(timer.fresh, false)) continue;
        timer.elapsed += dt;
        double due = timer.waitingForFirstRun && timer.delay > 0 ? timer.delay : timer.interval;
        if (timer.elapsed + kEpsilon < due) continue;
        float sinceLastRun = static_cast<float>(timer.elapsed);
        // With interval 1, an elapsed 1.02 carries 0.02 over. An elapsed 3.5 is cut from 2.5 to 1,
        // so a long frame causes one run now and one in the next pass, not a burst. The lower
        // bound covers runs let through slightly early by kEpsilon.
        timer.elapsed = std::clamp(timer.elapsed - due, 0.0, static_cast<double>(timer.interval));
        timer.waitingForFirstRun = false;
        // The last run leaves the table first, so the callback may schedule itself anew.
        if (timer.repeat == 0) {
            erase(&timer);
        } else if (timer.repeat != kRepeatForever) {
            // A repeat of 2 gives three runs, which find 2, 1 and 0 here; the last one erases the
            // timer.
            --timer.repeat;
        }
        // Even an erased timer still exists at this point, so a callback may unschedule its own
        // timer while running.
        timer.fn(sinceLastRun);
    }
    compact();
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
    std::erase_if(updates_, [](const auto& u) { return u->dead; });
}

}  // namespace eng
