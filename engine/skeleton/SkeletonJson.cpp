/*
 * Turns the text of a skeleton JSON file into a SkeletonData or an error message. readSkeletonJson
 * refuses oversized text, bad JSON and an unusable scale, then runs the readers over the parsed
 * root: bones, slots, skins, animations. The order matters because slots find their bone, and
 * skins their slot, by name in the data built so far. The readers share a ReadContext with the
 * length scale, the curve layout and the set of skipped features. A format or JSON exception ends
 * the read, and no partial data is returned.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/skeleton/ReadContext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace eng::skel {
namespace {

// The mode is looked for under transform, then under inherit, and the two flags count only when
// both are empty. Flags of rotation false and scale true give NoRotationOrReflection.
Inherit parseInherit(const JsonValue& bone, std::string_view path) {
    std::string mode = stringField(bone, "transform", path);
    if (mode.empty()) mode = stringField(bone, "inherit", path);
    if (mode.empty()) {
        // The oldest exports give two flags instead of a mode.
        bool rotation = boolField(bone, "inheritRotation", true, path);
        bool scale = boolField(bone, "inheritScale", true, path);
        if (!rotation && !scale) return Inherit::OnlyTranslation;
        if (!rotation) return Inherit::NoRotationOrReflection;
        if (!scale) return Inherit::NoScale;
        return Inherit::Normal;
    }
    static const std::map<std::string, Inherit, std::less<>> modes = {
        {"normal", Inherit::Normal},
        {"onlyTranslation", Inherit::OnlyTranslation},
        {"noRotationOrReflection", Inherit::NoRotationOrReflection},
        {"noScale", Inherit::NoScale},
        {"noScaleOrReflection", Inherit::NoScaleOrReflection},
    };
    auto found = modes.find(mode);
    // The next line dereferences found, so this relies on failAt not returning.
    if (found == modes.end()) failAt(memberPath(path, "transform"), "unknown mode " + mode);
    return found->second;
}

void readBones(const JsonValue& root, const ReadContext& context, SkeletonData& data) {
    const JsonValue& bones = arrayField(root, "bones", "skeleton");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::string path = indexPath("bones", i);
        const JsonValue& json = bones[i];
        requireObject(json, path);
        BoneData bone;
        bone.name = requiredString(json, "name", path);
        // The name index keeps only the first bone of a name, so a second one could never be
        // reached as a parent or by a slot.
        if (data.findBone(bone.name) >= 0) failAt(path, "duplicate bone " + bone.name);
        std::string parent = stringField(json, "parent", path);
        if (!parent.empty()) {
            // Parents come first in the file, which also rules out cycles.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) failAt(path, "unknown parent " + parent);
        }
        // Lengths and offsets take the scale; angles and scale factors are not lengths and stay as
        // read. At scale 0.5, an x of 40 becomes 20.
        bone.length = numberField(json, "length", 0, path) * context.scale;
        bone.x = numberField(json, "x", 0, path) * context.scale;
        bone.y = numberField(json, "y", 0, path) * context.scale;
        bone.rotation = numberField(json, "rotation", 0, path);
        bone.scaleX = numberField(json, "scaleX", 1, path);
        bone.scaleY = numberField(json, "scaleY", 1, path);
        bone.shearX = numberField(json, "shearX", 0, path);
        bone.shearY = numberField(json, "shearY", 0, path);
        bone.inherit = parseInherit(json, path);
        data.addBone(std::move(bone));
    }
}

void readSlots(const JsonValue& root, SkeletonData& data) {
    const JsonValue& slots = arrayField(root, "slots", "skeleton");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::string path = indexPath("slots", i);
        const JsonValue& json = slots[i];
        requireObject(json, path);
        SlotData slot;
        slot.name = requiredString(json, "name", path);
        if (data.findSlot(slot.name) >= 0) failAt(path, "duplicate slot " + slot.name);
        std::string bone = requiredString(json, "bone", path);
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) failAt(path, "unknown bone " + bone);
        if (const JsonValue* color = findMember(json, "color"))
            slot.color = parseColor(*color, memberPath(path, "color"));
        // The name is not checked here, because the skin is read after the slots.
        slot.attachment = stringField(json, "attachment", path);
        // Any blend text other than additive is read as Normal, without an error.
        slot.blend = stringField(json, "blend", path) == "additive" ? SlotBlend::Additive
                                                                    : SlotBlend::Normal;
        data.addSlot(std::move(slot));
    }
}

RegionAttachment readRegion(std::string_view name, const JsonValue& json,
                            const ReadContext& context, std::string_view path) {
    RegionAttachment region;
    region.name = std::string(name);
    // The atlas region name comes from path, then from the name field, then from the attachment's
    // key in the skin. An attachment keyed hat with neither field uses the region hat.
    region.path = stringField(json, "path", path);
    if (region.path.empty()) region.path = stringField(json, "name", path);
    if (region.path.empty()) region.path = std::string(name);
    region.x = numberField(json, "x", 0, path) * context.scale;
    region.y = numberField(json, "y", 0, path) * context.scale;
    region.rotation = numberField(json, "rotation", 0, path);
    region.scaleX = numberField(json, "scaleX", 1, path);
    region.scaleY = numberField(json, "scaleY", 1, path);
    // The default of 32 is scaled like a size from the file, so at scale 0.5 it gives 16.
    region.width = numberField(json, "width", 32, path) * context.scale;
    region.height = numberField(json, "height", 32, path) * context.scale;
    if (const JsonValue* color = findMember(json, "color"))
        region.color = parseColor(*color, memberPath(path, "color"));
    return region;
}

// `slots` maps slot names to objects mapping attachment names to attachments.
void readSkinSlots(const JsonValue& slots, const ReadContext& context, SkeletonData& data,
                   std::string_view path) {
    requireObject(slots, path);
    for (const auto& [slotName, attachments] : slots.items()) {
        std::string slotPath = memberPath(path, slotName);
        int slot = data.findSlot(slotName);
        if (slot < 0) failAt(slotPath, "unknown slot");
        requireObject(attachments, slotPath);
        for (const auto& [name, json] : attachments.items()) {
            std::string attachmentPath = memberPath(slotPath, name);
            requireObject(json, attachmentPath);
            std::string type = stringField(json, "type", attachmentPath);
            // An attachment without a type is a region. Other types are noted and left out, so a
            // slot can name an attachment that findAttachment does not find.
            if (!type.empty() && type != "region") {
                context.skip(type + " attachments");
                continue;
            }
            // addSlot keeps skin as long as slots, so an index from findSlot is valid here.
            data.skin[slot][std::string(name)] = readRegion(name, json, context, attachmentPath);
        }
    }
}

// The skin in use is "default", or the first one when there is no default.
void readSkins(const JsonValue& root, const ReadContext& context, SkeletonData& data) {
    const JsonValue* found = findMember(root, "skins");
    if (!found || found->is_null()) return;
    const JsonValue& skins = *found;
    const JsonValue* chosen = nullptr;
    std::string chosenPath;
    if (skins.is_object()) {
        for (const auto& [name, slots] : skins.items()) {
            // The first skin is taken provisionally and default replaces it wherever it stands.
            // With an array of a, default, b the choice moves from a to default and the loop ends
            // before b.
            if (!chosen || name == "default") {
                chosen = &slots;
                chosenPath = memberPath("skins", name);
            }
            if (name == "default") break;
        }
    } else if (skins.is_array()) {
        for (std::size_t i = 0; i < skins.size(); ++i) {
            std::string path = indexPath("skins", i);
            requireObject(skins[i], path);
            bool isDefault = stringField(skins[i], "name", path) == "default";
            if (!chosen || isDefault) {
                // The attachments object is looked up only for a skin that becomes the choice;
                // others are passed over once their name is read.
                chosen = &objectField(skins[i], "attachments", path);
                chosenPath = memberPath(path, "attachments");
            }
            if (isDefault) break;
        }
    } else {
        failAt("skins", "expected an object or an array");
    }
    if (skins.size() > 1) context.skip("skins other than the default");
    // An empty skins container leaves chosen null, and the slots keep their empty skin entries.
    if (chosen) readSkinSlots(*chosen, context, data, chosenPath);
}

bool newerCurveLayout(const JsonValue& root) {
    const JsonValue& skeleton = objectField(root, "skeleton", "root");
    std::string version = stringField(skeleton, "spine", "skeleton");
    int major = 0;
    // Parsing stops at the first character that is not a digit, so only the number before the
    // first dot counts. Text without a leading number leaves major at 0, which selects the older
    // layout.
    std::from_chars(version.data(), version.data() + version.size(), major);
    return major >= 4;
}

void noteUnsupported(const JsonValue& root, const ReadContext& context) {
    // The four kinds share one label, so a file with several of them lists it once in the skipped
    // set.
    for (const char* key : {"ik", "transform", "path", "physics"}) {
        if (root.contains(key)) context.skip("constraints");
    }
    if (root.contains("events")) context.skip("events");
}

}  // namespace

RgbaColor parseColor(const JsonValue& value, std::string_view path) {
    if (!value.is_string()) failAt(path, "expected a colour string");
    std::string_view text = value.get_ref<const std::string&>();
    if (text.size() != 8 && text.size() != 6) failAt(path, "expected RRGGBBAA");
    // Six digits fill three channels and leave alpha at 1: ff8000 gives 1, 128/255 (about 0.5), 0
    // and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        // Both digits are checked first because from_chars accepts a valid prefix, so 1g would
        // pass as 1. The cast is needed as isxdigit is undefined for negative char values.
        int high = std::isxdigit(static_cast<unsigned char>(text[2 * i])) ? 1 : 0;
        int low = std::isxdigit(static_cast<unsigned char>(text[2 * i + 1])) ? 1 : 0;
        if (!high || !low) failAt(path, "expected hexadecimal digits");
        int byte = 0;
        std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, byte, 16);
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

SkeletonReadResult readSkeletonJson(std::string_view text, float scale) {
    SkeletonReadResult result;
    if (text.size() > kMaxSkeletonFileBytes) {
        result.error = "file too large";
        return result;
    }
    // With exceptions turned off, parse returns a discarded value for malformed text, which is why
    // this can stand outside the try block.
    JsonValue root = JsonValue::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    // isfinite also catches NaN, which the comparison with 0 would let through.
    if (!std::isfinite(scale) || scale <= 0) {
        result.error = "scale must be a positive number";
        return result;
    }
    try {
        requireObject(root, "root");
        // The context points at result.skipped, so features noted before a failure stay in the
        // result beside the error.
        ReadContext context{scale, newerCurveLayout(root), &result.skipped};
        SkeletonData data;
        readBones(root, context, data);
        readSlots(root, data);
        readSkins(root, context, data);
        readAnimations(root, context, data);
        noteUnsupported(root, context);
        // The data is handed over after the last reader, so a throw from any of them leaves
        // result.data empty.
        result.data = std::move(data);
    } catch (const FormatError& error) {
        result.error = error.what();
    } catch (const nlohmann::json::exception& error) {
        result.error = error.what();
    }
    return result;
}

}  // namespace eng::skel
