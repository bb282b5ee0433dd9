#include "engine/skeleton/SharedSkeletonData.h"

#include <map>
#include <utility>

namespace eng::skel {
namespace {

// What one read gave, with the bytes it was read from; holders get a pointer
// to `data` that keeps the whole of it alive.
struct Held {
    SkeletonData data;
    std::string text;
    float scale;
    std::set<std::string> skipped;
};

std::map<std::string, std::weak_ptr<const Held>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<const Held>, std::less<>> entries;
    return entries;
}

}  // namespace

SharedSkeletonRead readSharedSkeleton(const std::string& name, std::string text, float scale) {
    auto& entries = cache();
    if (auto found = entries.find(name); found != entries.end()) {
        if (auto held = found->second.lock(); held && held->scale == scale && held->text == text)
            return {std::shared_ptr<const SkeletonData>(held, &held->data), {}, held->skipped};
        entries.erase(found);
    }
    SkeletonReadResult read = readSkeletonJson(text, scale);
    if (!read.data) return {nullptr, std::move(read.error), std::move(read.skipped)};
    // Not make_shared: its one allocation would keep the data's memory until
    // the cache's weak pointer goes too.
    std::shared_ptr<const Held> held(
        new Held{std::move(*read.data), std::move(text), scale, read.skipped});
    entries[name] = held;
    return {std::shared_ptr<const SkeletonData>(held, &held->data), {}, std::move(read.skipped)};
}

}  // namespace eng::skel
