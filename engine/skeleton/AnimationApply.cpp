/*
 * Writes an animation's values at one moment into a skeleton's bones, slots, attachments and draw
 * order. Float values are worked out from the setup pose rather than the current one, so applying
 * repeatedly does not accumulate. resetKeyedProperties takes the same paths with no key, which
 * yields the setup pose. Timeline targets index the skeleton directly, so the animation must come
 * from the same skeleton data.
 */
#include "engine/skeleton/AnimationApply.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng::skel {
namespace {

// Bone and BoneData name their transform values alike.
template <class BoneValues>
auto& boneField(BoneValues& bone, Property property) {
    switch (property) {
        case Property::Rotate:
            return bone.rotation;
        case Property::TranslateX:
            return bone.x;
        case Property::TranslateY:
            return bone.y;
        case Property::ScaleX:
            return bone.scaleX;
        case Property::ScaleY:
            return bone.scaleY;
        case Property::ShearX:
            return bone.shearX;
        default:
            // Slot properties must not get here; they would be taken for ShearY. applyFloat sorts
            // them out beforehand.
            return bone.shearY;
    }
}

float& colorField(RgbaColor& color, Property property) {
    switch (property) {
        case Property::ColorR:
            return color.r;
        case Property::ColorG:
            return color.g;
        case Property::ColorB:
            return color.b;
        default:
            return color.a;
    }
}

// Keyed values are offsets from the setup pose, except scale (a factor) and
// colour (absolute).
void applyFloat(const FloatTimeline& timeline, Skeleton& skeleton, std::optional<float> value) {
    if (isSlotProperty(timeline.property)) {
        Slot& slot = skeleton.slots()[timeline.target];
        RgbaColor setup = slot.data->color;
        // Keyed colours are clamped to 0 to 1, since a Bezier curve can overshoot its keys; the
        // setup colour is used as it is.
        colorField(slot.color, timeline.property) =
            value ? std::clamp(*value, 0.0f, 1.0f) : colorField(setup, timeline.property);
        return;
    }
    Bone& bone = skeleton.bones()[timeline.target];
    float setup = boneField(*bone.data, timeline.property);
    bool factor = timeline.property == Property::ScaleX || timeline.property == Property::ScaleY;
    // The neutral value, 1 for a factor and 0 for an offset, gives back the setup value. A setup
    // scale of 2 keyed 1.5 becomes 3; a setup rotation of 30 keyed -10 becomes 20.
    float keyed = value.value_or(factor ? 1.0f : 0.0f);
    boneField(bone, timeline.property) = factor ? setup * keyed : setup + keyed;
}

void applyDrawOrder(const DrawOrderTimeline& timeline, Skeleton& skeleton, int key) {
    std::vector<int>& order = skeleton.drawOrder();
    // An empty order stands for the setup order, in which each slot is drawn at its own index.
    if (key < 0 || timeline.orders[key].empty()) {
        std::iota(order.begin(), order.end(), 0);
    } else {
        order = timeline.orders[key];
    }
}

}  // namespace

void applyAnimation(const AnimationData& animation, Skeleton& skeleton, float time, bool loop) {
    // At 2.5 s a looping animation of 1 s is at 0.5, and at exactly 1 s it is back at 0. A zero
    // duration takes the other branch, since fmod by zero gives NaN.
    if (loop && animation.duration > 0)
        time = std::fmod(time, animation.duration);
    else
        time = std::min(time, animation.duration);
    for (const FloatTimeline& timeline : animation.floats) {
        applyFloat(timeline, skeleton, timeline.valueAt(time));
    }
    for (const AttachmentTimeline& timeline : animation.attachments) {
        int key = timeline.keyAt(time);
        // Views, not copies: this runs for every keyed slot every frame.
        std::optional<std::string_view> name = skeleton.slots()[timeline.slot].data->attachment;
        // A key may hold no name, which replaces the setup attachment with none; that differs from
        // standing before the first key.
        if (key >= 0) name = timeline.names[key];
        skeleton.setAttachment(timeline.slot, name);
    }
    if (animation.drawOrder) {
        applyDrawOrder(*animation.drawOrder, skeleton, animation.drawOrder->keyAt(time));
    }
}

void resetKeyedProperties(const AnimationData& animation, Skeleton& skeleton) {
    for (const FloatTimeline& timeline : animation.floats) {
        applyFloat(timeline, skeleton, std::nullopt);
    }
    for (const AttachmentTimeline& timeline : animation.attachments) {
        skeleton.setAttachment(timeline.slot, skeleton.slots()[timeline.slot].data->attachment);
    }
    if (animation.drawOrder) applyDrawOrder(*animation.drawOrder, skeleton, -1);
}

}  // namespace eng::skel
