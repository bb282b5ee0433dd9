#pragma once
// Stateless skeleton data as read from a skeleton file: the setup pose of bones
// and slots, the region attachments of the skin in use, and the animations.
// Indices refer into the vectors of the owning SkeletonData; bones are ordered
// so that a parent always comes before its children.
#include "engine/skeleton/Timeline.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng::skel {

// How a bone takes its parent's world transform.
enum class Inherit {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
};

struct RgbaColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const RgbaColor&) const = default;
};

enum class SlotBlend { Normal, Additive };

struct SlotData {
    std::string name;
    int bone = 0;
    RgbaColor color;
    std::string attachment;  // empty: none in the setup pose
    SlotBlend blend = SlotBlend::Normal;
};

// A textured rectangle placed in its bone's space.
struct RegionAttachment {
    std::string name;
    std::string path;  // atlas region name
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    RgbaColor color;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<FloatTimeline> floats;
    std::vector<AttachmentTimeline> attachments;
    std::optional<DrawOrderTimeline> drawOrder;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // The skin in use: per slot, attachments by name.
    std::vector<std::map<std::string, RegionAttachment, std::less<>>> skin;
    std::vector<AnimationData> animations;

    // Name lookups, filled by addBone / addSlot / addAnimation.
    std::map<std::string, int, std::less<>> boneIndex, slotIndex, animationIndex;

    void addBone(BoneData bone);
    void addSlot(SlotData slot);
    void addAnimation(AnimationData animation);

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const AnimationData* findAnimation(std::string_view name) const;
    const RegionAttachment* findAttachment(int slot, std::string_view name) const;
};

}  // namespace eng::skel
