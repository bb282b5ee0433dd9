#pragma once
// Which animation each track plays, and what follows it. Setting a track
// replaces what it plays; added entries wait for the one before them to end
// (or to finish its current loop) plus their delay; a track whose last entry
// ended holds that entry's last pose. There is no cross-fading.
#include "engine/skeleton/Skeleton.h"

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace eng::skel {

constexpr int kMaxTracks = 32;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    // Both return false, changing nothing, for an unknown name or a track
    // outside 0 .. kMaxTracks - 1.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool addAnimation(int track, std::string_view name, bool loop, float delay);
    // Empties the track; the pose stays as it is.
    void clearTrack(int track);
    void clearTracks();

    void setTimeScale(float scale) { timeScale_ = scale; }

    // What the track plays now (possibly still waiting out its delay), or null.
    const AnimationData* current(int track) const;
    // Seconds the track's current entry has played, 0 without one.
    float trackTime(int track) const;

    void update(float dt);
    void apply(Skeleton& skeleton);

private:
    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0;  // still to wait before time starts running
        float time = 0;
    };
    struct Track {
        std::optional<Entry> current;
        float currentEnd = 0;  // when the next queued entry may begin (plus its delay)
        std::deque<Entry> queue;
        std::vector<const AnimationData*> replaced;  // to be reset before the next apply
    };

    Track* trackFor(int track);
    void makeCurrent(Track& track, Entry entry);
    void advance(Track& track, float dt);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
};

}  // namespace eng::skel
