/*
 * Collects bones, slots and attachments given in skeleton space and stores them relative to their
 * parent or bone. world_ keeps each bone's absolute placement for that conversion. Parents must
 * therefore come before children, bones before their slots, and slots before their attachments.
 */
#include "tools/skelgen/Rig.h"

#include <stdexcept>

namespace skelgen {

void Rig::addBone(const std::string& name, const std::string& parent, Point at, double rotation,
                  double length) {
    // A root is its own reference; an unknown parent makes at() throw.
    Affine parentWorld = parent.empty() ? Affine{} : world_.at(parent);
    Point local = parentWorld.unapply(at);
    // A bone pointing at 60 degrees under a parent at 90 is stored as -30.
    double localRotation = rotation - parentWorld.rotation();
    bones_.push_back({name, parent, local.x, local.y, localRotation, length});
    world_[name] = Affine::place(at, rotation);
}

void Rig::addSlot(const std::string& name, const std::string& bone, const std::string& attachment) {
    if (!world_.contains(bone)) throw std::logic_error("slot " + name + " on unknown bone " + bone);
    slots_.push_back({name, bone, attachment});
}

void Rig::addAttachment(const std::string& slot, const std::string& name, Point centre,
                        double rotation, double width, double height, Picture picture) {
    const Affine& boneWorld = world_.at(boneOfSlot(slot));
    Point local = boneWorld.unapply(centre);
    attachments_.push_back({slot, name, local.x, local.y, rotation - boneWorld.rotation(), width,
                            height, std::move(picture)});
}

const std::string& Rig::boneOfSlot(const std::string& slot) const {
    for (const Slot& s : slots_) {
        if (s.name == slot) return s.bone;
    }
    throw std::logic_error("unknown slot " + slot);
}

}  // namespace skelgen
