#pragma once
// The generated skeleton before it is written: bones in parent-relative setup
// values, slots in drawing order, one region attachment per picture, and the
// pictures themselves.
#include "tools/skelgen/Affine.h"
#include "tools/skelgen/Art.h"

#include <map>
#include <string>
#include <vector>

namespace skelgen {

struct Bone {
    std::string name, parent;  // parent empty for the root
    double x = 0, y = 0, rotation = 0, length = 0;
};

struct Slot {
    std::string name, bone;
    std::string attachment;  // shown in the setup pose; empty for none
};

struct Attachment {
    std::string slot, name;  // the name is also the atlas region's name
    double x = 0, y = 0, rotation = 0, width = 0, height = 0;
    Picture picture;
};

class Rig {
public:
    // Adds a bone whose setup pose puts its origin at `at` in skeleton space,
    // pointing along `rotation` degrees; the parent must already be there.
    void addBone(const std::string& name, const std::string& parent, Point at, double rotation,
                 double length = 0);
    void addSlot(const std::string& name, const std::string& bone,
                 const std::string& attachment = "");
    // Adds an attachment to a slot whose picture is centred on `centre` in
    // skeleton space, turned by `rotation` degrees and `width` x `height` big.
    void addAttachment(const std::string& slot, const std::string& name, Point centre,
                       double rotation, double width, double height, Picture picture);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Attachment>& attachments() const { return attachments_; }
    const Affine& world(const std::string& bone) const { return world_.at(bone); }
    // Throws std::logic_error for an unknown slot.
    const std::string& boneOfSlot(const std::string& slot) const;

private:
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Attachment> attachments_;
    std::map<std::string, Affine> world_;
};

}  // namespace skelgen
