// Reads any bytes as a skeleton file; what reads is then posed through every
// animation and played through the tracks, so the runtime meets the same
// hostile values as the reader.
#include "engine/skeleton/AnimationApply.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/RegionGeometry.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto read = eng::skel::readSkeletonJson(text);
    if (!read.data) return 0;
    auto data = std::make_shared<const eng::skel::SkeletonData>(std::move(*read.data));
    eng::skel::Skeleton skeleton(data);
    for (const auto& animation : data->animations) {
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
