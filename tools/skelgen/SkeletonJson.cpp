/*
 * Writes a rig and its animations as Spine skeleton JSON. Each section has its own builder, and
 * skeletonJson joins them in a fixed order, which ordered_json preserves. Numbers are rounded by
 * tidy before putUnlessDefault compares them with the reader's defaults, so values that round to a
 * default are dropped too.
 */
#include "tools/skelgen/SkeletonJson.h"

#include "tools/skelgen/KeyThinning.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace skelgen {
namespace {

using nlohmann::ordered_json;

constexpr double kDefaultRegionSide = 32;  // the reader's width and height of a region

// Two decimals are finer than a pixel and keep the file readable and stable.
double tidy(double v) {
    // For example 12.347 becomes 12.35, and -0.004 rounds to a negative zero that the next line
    // turns into plain 0.
    double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r;  // no "-0"
}

// Members the reader would fill in with the same value are left out.
void putUnlessDefault(ordered_json& object, const char* name, double value, double fallback) {
    // The exact comparison works because callers round first: a rotation of 0.004 arrives as 0 and
    // is left out. The fallback must be what the reader assumes, or the omitted member would
    // change its value.
    if (value != fallback) object[name] = value;
}

ordered_json bonesJson(const Rig& rig) {
    ordered_json out = ordered_json::array();
    for (const Bone& b : rig.bones()) {
        ordered_json bone = {{"name", b.name}};
        // A bone without a parent is the root. Parents come before their children here because
        // Rig::addBone needs the parent to exist already.
        if (!b.parent.empty()) bone["parent"] = b.parent;
        putUnlessDefault(bone, "length", tidy(b.length), 0);
        putUnlessDefault(bone, "x", tidy(b.x), 0);
        putUnlessDefault(bone, "y", tidy(b.y), 0);
        putUnlessDefault(bone, "rotation", tidy(b.rotation), 0);
        out.push_back(bone);
    }
    return out;
}

ordered_json slotsJson(const Rig& rig) {
    ordered_json out = ordered_json::array();
    for (const Slot& s : rig.slots()) {
        ordered_json slot = {{"name", s.name}, {"bone", s.bone}};  // white, the default colour
        if (!s.attachment.empty()) slot["attachment"] = s.attachment;
        out.push_back(slot);
    }
    return out;
}

ordered_json skinsJson(const Rig& rig) {
    ordered_json attachments = ordered_json::object();
    for (const Slot& s : rig.slots()) {
        for (const Attachment& a : rig.attachments()) {
            // Gathers attachments under their slot, in drawing order. A slot without any gets no
            // entry.
            if (a.slot != s.name) continue;
            ordered_json region = ordered_json::object();
            putUnlessDefault(region, "x", tidy(a.x), 0);
            putUnlessDefault(region, "y", tidy(a.y), 0);
            putUnlessDefault(region, "rotation", tidy(a.rotation), 0);
            putUnlessDefault(region, "width", tidy(a.width), kDefaultRegionSide);
            putUnlessDefault(region, "height", tidy(a.height), kDefaultRegionSide);
            attachments[s.name][a.name] = region;
        }
    }
    // A list holding a single skin, named "default".
    return ordered_json::array({{{"name", "default"}, {"attachments", attachments}}});
}

// Rotations and moves default to 0, stretches to 1.
ordered_json keysJson(const Timeline& timeline, const char* first, const char* second,
                      double fallback) {
    std::vector<Key> written;
    // Rounding comes before thinning, so stretches of 1.001 and 1.003 reach withoutSteadyKeys as
    // the same value. Times are not rounded.
    for (const Key& k : timeline.keys) written.push_back({k.time, tidy(k.x), tidy(k.y)});
    ordered_json keys = ordered_json::array();
    for (const Key& k : withoutSteadyKeys(written)) {
        ordered_json key = ordered_json::object();
        putUnlessDefault(key, "time", k.time, 0);
        putUnlessDefault(key, first, k.x, fallback);
        // Rotations have one value and pass a null `second`, so their y is ignored.
        if (second) putUnlessDefault(key, second, k.y, fallback);
        // Without this member the reader blends linearly to the next key.
        if (timeline.stepped) key["curve"] = "stepped";
        keys.push_back(key);
    }
    return keys;
}

// An animation with neither bones nor face keys becomes an empty object, which still puts its name
// in the file.
ordered_json animationJson(const Animation& animation) {
    ordered_json out = ordered_json::object();
    if (!animation.bones.empty()) {
        ordered_json bones = ordered_json::object();
        for (const auto& [name, t] : animation.bones) {
            ordered_json bone = ordered_json::object();
            if (!t.rotate.keys.empty()) bone["rotate"] = keysJson(t.rotate, "angle", nullptr, 0);
            if (!t.translate.keys.empty()) bone["translate"] = keysJson(t.translate, "x", "y", 0);
            // The fallback is 1, so a key stretching x to 1.01 with y at 1 writes only "x".
            if (!t.scale.keys.empty()) bone["scale"] = keysJson(t.scale, "x", "y", 1);
            bones[name] = bone;
        }
        out["bones"] = bones;
    }
    if (!animation.face.empty()) {
        ordered_json keys = ordered_json::array();
        for (const FaceKey& k : animation.face) {
            ordered_json key = ordered_json::object();
            putUnlessDefault(key, "time", k.time, 0);
            key["name"] = k.attachment;
            keys.push_back(key);
        }
        // Face changes go to the slot named "face", so the rig's slot must carry that name.
        out["slots"] = {{"face", {{"attachment", keys}}}};
    }
    return out;
}

// The setup pose's extent, for the header's width and height.
void extent(const Rig& rig, double& width, double& height) {
    // Starting from the opposite extremes makes the first corner replace all four bounds.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Attachment& a : rig.attachments()) {
        // Carries the attachment's own placement through its bone's world placement into skeleton
        // space.
        Affine placed =
            rig.world(rig.boneOfSlot(a.slot)).then(Affine::place({a.x, a.y}, a.rotation));
        // All four corners are needed because a turned picture can reach furthest with any of
        // them. A 40 x 20 picture has them at plus or minus 20 and 10 around its centre.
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
    // Keyed by name, so a repeated name would replace the earlier animation.
    for (const Animation& a : animations) all[a.name] = animationJson(a);
    root["animations"] = all;
    // Compact: the game parses these files on the way into a level, and
    // indentation doubles the bytes its parser walks.
    return root.dump() + "\n";
}

}  // namespace skelgen
