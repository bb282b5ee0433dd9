// Reads any bytes as a skeleton file; what reads is then posed through its
// first animations and played through the tracks, so the runtime meets the
// same hostile values as the reader.
#include "engine/skeleton/AnimationApply.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/RegionGeometry.h"
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace {

// Posing costs every bone per animation, so a file of many bones and many empty
// animations would take seconds a run. The pack's skeletons have at most 15.
constexpr std::size_t kPosedAnimations = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto read = eng::skel::readSkeletonJson(text);
    if (!read.data) return 0;
    auto data = std::make_shared<const eng::skel::SkeletonData>(std::move(*read.data));
    eng::skel::Skeleton skeleton(data);
    const std::span animations(data->animations);
    for (const auto& animation : animations.first(std::min(animations.size(), kPosedAnimations))) {
        for (float time : {0.0f, 0.37f, animation.duration, animation.duration * 1.5f + 0.1f}) {
            eng::skel::applyAnimation(animation, skeleton, time, time > animation.duration);
            skeleton.updateWorldTransform();
            eng::skel::poseBounds(skeleton, [](const auto&) { return nullptr; });
        }
    }
    // Every animation queued behind the first, looped and not, through long and short frames.
    eng::skel::AnimationState state(data);
    bool loop = false;
    for (const auto& animation : data->animations) {
        if (!state.current(0))
            state.setAnimation(0, animation.name, loop);
        else
            state.addAnimation(0, animation.name, loop, 0.05f);
        loop = !loop;
    }
    for (float dt : {0.016f, 0.5f, 1e20f, 0.016f}) {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    return 0;
}
