/*
 * Stores bones, slots and animations and finds them by name. Each add appends to a vector and
 * records the position in a name index; lookups read only that index, so items pushed straight
 * into a vector stay unfound.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {
namespace {

template <class Item>
void addNamed(std::vector<Item>& items, std::map<std::string, int, std::less<>>& index, Item item) {
    // The index copies the name before the move can empty it. On a duplicate name emplace keeps
    // the first position, though the item is still appended.
    index.emplace(item.name, static_cast<int>(items.size()));
    items.push_back(std::move(item));
}

int lookUp(const std::map<std::string, int, std::less<>>& index, std::string_view name) {
    auto found = index.find(name);
    return found == index.end() ? -1 : found->second;
}

}  // namespace

void SkeletonData::addBone(BoneData bone) {
    addNamed(bones, boneIndex, std::move(bone));
}

void SkeletonData::addSlot(SlotData slot) {
    addNamed(slots, slotIndex, std::move(slot));
    skin.resize(slots.size());
}

void SkeletonData::addAnimation(AnimationData animation) {
    addNamed(animations, animationIndex, std::move(animation));
}

int SkeletonData::findBone(std::string_view name) const {
    return lookUp(boneIndex, name);
}

int SkeletonData::findSlot(std::string_view name) const {
    return lookUp(slotIndex, name);
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    int index = lookUp(animationIndex, name);
    // The pointer is into the vector, so a later addAnimation can invalidate it.
    return index < 0 ? nullptr : &animations[index];
}

const RegionAttachment* SkeletonData::findAttachment(int slot, std::string_view name) const {
    if (slot < 0 || slot >= static_cast<int>(skin.size())) return nullptr;
    auto found = skin[slot].find(name);
    return found == skin[slot].end() ? nullptr : &found->second;
}

}  // namespace eng::skel
