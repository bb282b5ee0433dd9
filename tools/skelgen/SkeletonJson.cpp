#include "tools/skelgen/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace skelgen {
namespace {

using nlohmann::ordered_json;

// Two decimals are finer than a pixel and keep the file readable and stable.
double tidy(double v) {
    double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r;  // no "-0"
}

ordered_json bonesJson(const Rig& rig) {
    ordered_json out = ordered_json::array();
    for (const Bone& b : rig.bones()) {
        ordered_json bone = {{"name", b.name}};
        if (!b.parent.empty()) bone["parent"] = b.parent;
        bone["length"] = tidy(b.length);
        bone["x"] = tidy(b.x);
        bone["y"] = tidy(b.y);
        bone["rotation"] = tidy(b.rotation);
        bone["scaleX"] = 1;
        bone["scaleY"] = 1;
        out.push_back(bone);
    }
    return out;
}

ordered_json slotsJson(const Rig& rig) {
    ordered_json out = ordered_json::array();
    for (const Slot& s : rig.slots()) {
        ordered_json slot = {{"name", s.name}, {"bone", s.bone}, {"color", "ffffffff"}};
        if (!s.attachment.empty()) slot["attachment"] = s.attachment;
        out.push_back(slot);
    }
    return out;
}

ordered_json skinsJson(const Rig& rig) {
    ordered_json attachments = ordered_json::object();
    for (const Slot& s : rig.slots()) {
        for (const Attachment& a : rig.attachments()) {
            if (a.slot != s.name) continue;
            attachments[s.name][a.name] = {{"x", tidy(a.x)},
                                           {"y", tidy(a.y)},
                                           {"rotation", tidy(a.rotation)},
                                           {"width", tidy(a.width)},
                                           {"height", tidy(a.height)}};
        }
    }
    return ordered_json::array({{{"name", "default"}, {"attachments", attachments}}});
}

ordered_json keysJson(const Timeline& timeline, const char* first, const char* second) {
    ordered_json keys = ordered_json::array();
    for (const Key& k : timeline.keys) {
        ordered_json key = {{"time", k.time}, {first, tidy(k.x)}};
        if (second) key[second] = tidy(k.y);
        if (timeline.stepped) key["curve"] = "stepped";
        keys.push_back(key);
    }
    return keys;
}

ordered_json animationJson(const Animation& animation) {
    ordered_json out = ordered_json::object();
    if (!animation.bones.empty()) {
        ordered_json bones = ordered_json::object();
        for (const auto& [name, t] : animation.bones) {
            ordered_json bone = ordered_json::object();
            if (!t.rotate.keys.empty()) bone["rotate"] = keysJson(t.rotate, "angle", nullptr);
            if (!t.translate.keys.empty()) bone["translate"] = keysJson(t.translate, "x", "y");
            if (!t.scale.keys.empty()) bone["scale"] = keysJson(t.scale, "x", "y");
            bones[name] = bone;
        }
        out["bones"] = bones;
    }
    if (!animation.face.empty()) {
        ordered_json keys = ordered_json::array();
        for (const FaceKey& k : animation.face)
            keys.push_back({{"time", k.time}, {"name", k.attachment}});
        out["slots"] = {{"face", {{"attachment", keys}}}};
    }
    return out;
}

// The setup pose's extent, for the header's width and height.
void extent(const Rig& rig, double& width, double& height) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Attachment& a : rig.attachments()) {
        Affine placed =
            rig.world(rig.boneOfSlot(a.slot)).then(Affine::place({a.x, a.y}, a.rotation));
        for (double sx : {-0.5, 0.5}) {
            for (double sy : {-0.5, 0.5}) {
                Point p = placed.apply({sx * a.width, sy * a.height});
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
    }
    width = tidy(maxX - minX);
    height = tidy(maxY - minY);
}

}  // namespace

std::string skeletonJson(const Rig& rig, const std::vector<Animation>& animations) {
    double width = 0, height = 0;
    extent(rig, width, height);
    ordered_json root;
    root["skeleton"] = {{"spine", "3.8.99"}, {"width", width}, {"height", height}, {"images", ""}};
    root["bones"] = bonesJson(rig);
    root["slots"] = slotsJson(rig);
    root["skins"] = skinsJson(rig);
    ordered_json all = ordered_json::object();
    for (const Animation& a : animations) all[a.name] = animationJson(a);
    root["animations"] = all;
    return root.dump(1) + "\n";
}

}  // namespace skelgen
