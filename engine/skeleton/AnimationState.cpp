/*
 * Plays animations on independent tracks, each with one current entry and a queue behind it.
 * Setting and adding only change these entries; update moves their time on and starts queued ones
 * that are due, and apply poses the skeleton. Animations that stopped being current collect on
 * their track until apply, which resets the properties they keyed before posing with the current
 * one. Tracks are applied in index order.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/skeleton/AnimationApply.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

// When an entry that has played `time` seconds lets the next one begin: at
// its end, or, when it loops, at the end of the loop it is in.
float endOf(const AnimationData& animation, bool loop, float time) {
    float duration = animation.duration;
    // A finished entry counts as ending now, so the delay of one added later does not start in the
    // past.
    if (!loop) return std::max(duration, time);
    if (duration <= 0) return time;
    // With duration 2 and time 5, floor(2.5) + 1 is 3, so the end is 6; at exactly 4 it is also 6.
    return duration * (std::floor(time / duration) + 1);
}

}  // namespace

AnimationState::Track* AnimationState::trackFor(int track) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    // Growing may move the tracks, so a pointer from an earlier call must not be kept.
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return &tracks_[track];
}

void AnimationState::makeCurrent(Track& track, Entry entry) {
    if (track.current) track.replaced.push_back(track.current->animation);
    track.current = entry;
    // Measured from the entry's start, even when it starts late within a frame.
    track.currentEnd = endOf(*entry.animation, entry.loop, 0);
}

bool AnimationState::setAnimation(int index, std::string_view name, bool loop) {
    const AnimationData* animation = data_->findAnimation(name);
    Track* track = animation ? trackFor(index) : nullptr;
    if (!track) return false;
    track->queue.clear();
    makeCurrent(*track, Entry{animation, loop});
    return true;
}

bool AnimationState::addAnimation(int index, std::string_view name, bool loop, float delay) {
    const AnimationData* animation = data_->findAnimation(name);
    Track* track = animation ? trackFor(index) : nullptr;
    if (!track) return false;
    Entry entry{animation, loop, std::max(delay, 0.0f)};
    if (!track->current) {
        makeCurrent(*track, entry);
    } else {
        // Only the first waiting entry fixes the end; recomputing it for later ones could postpone
        // the first by a loop.
        if (track->queue.empty()) {
            track->currentEnd =
                endOf(*track->current->animation, track->current->loop, track->current->time);
        }
        track->queue.push_back(entry);
    }
    return true;
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return;
    tracks_[index] = Track{};
}

void AnimationState::clearTracks() {
    tracks_.clear();
}

const AnimationData* AnimationState::current(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
    const auto& current = tracks_[index].current;
    return current ? current->animation : nullptr;
}

float AnimationState::trackTime(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return 0;
    const auto& current = tracks_[index].current;
    return current ? current->time : 0;
}

void AnimationState::advance(Track& track, float dt) {
    Entry& current = *track.current;
    if (current.delay > 0) {
        current.delay -= dt;
        if (current.delay > 0) return;
        // The overshoot is played: a delay of 0.1 and a dt of 0.25 leave 0.15 seconds.
        dt = -current.delay;
        current.delay = 0;
    }
    current.time += dt;
    // Several short entries may all end within one long frame.
    while (!track.queue.empty() &&
           track.current->time >= track.currentEnd + track.queue.front().delay) {
        Entry next = track.queue.front();
        track.queue.pop_front();
        // Late time carries over: at time 2.3, with end 2 and delay 0.1, the next entry starts at
        // 0.2.
        next.time = track.current->time - track.currentEnd - next.delay;
        // The delay is already spent; left in place, it would be waited out twice.
        next.delay = 0;
        makeCurrent(track, next);
    }
}

void AnimationState::update(float dt) {
    dt *= timeScale_;
    for (Track& track : tracks_) {
        if (track.current) advance(track, dt);
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    for (Track& track : tracks_) {
        for (const AnimationData* replaced : track.replaced)
            resetKeyedProperties(*replaced, skeleton);
        track.replaced.clear();
        if (track.current && track.current->delay <= 0) {
            applyAnimation(*track.current->animation, skeleton, track.current->time,
                           track.current->loop);
        }
    }
}

}  // namespace eng::skel
