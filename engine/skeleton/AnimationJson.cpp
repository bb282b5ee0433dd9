// The animations half of the skeleton reader.
#include "engine/skeleton/ReadContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace eng::skel {
namespace {

// A curve as read from one key, kept until the next key's time and value are known. Normalised
// handles are fractions of the segment between the two keys; the others are absolute times and
// values.
struct RawCurve {
    enum Kind { Linear, Stepped, Bezier } kind = Linear;
    std::vector<float> handles;  // cx1, cy1, cx2, cy2 per channel (or once when normalised)
    bool normalised = false;
};

// Keys of one timeline with several channels (x and y, or r, g, b, a).
struct KeySeries {
    // Entry i of times, of each channel and of curves belongs to the same key. Values are grouped
    // by channel so that each group can be moved whole into its own timeline.
    std::vector<float> times;
    std::vector<std::vector<float>> channels;
    std::vector<RawCurve> curves;  // per key; the last key's curve is unused
};

// Tells how one number in a key becomes a property, and whether it is a length. A series splits
// into one FloatTimeline per Channel, in the order of the table.
struct Channel {
    Property property;
    const char* key;
    const char* olderKey;  // the same value under its older name, or nullptr
    float fallback;
    bool scaled;  // a length, multiplied by the load scale
};

// Checks a key and appends its time: keys come in time order from zero on.
void addKeyTime(const JsonValue& key, std::string_view path, std::vector<float>& times) {
    requireObject(key, path);
    float time = numberField(key, "time", 0, path);
    // Equal times are accepted, so 0, 0.5, 0.5 passes while 0.5, 0.4 fails. Later steps, such as
    // the clamp in buildCurve, rely on this order.
    if (time < 0 || (!times.empty() && time < times.back())) {
        failAt(path, "key times must be positive and in order");
    }
    times.push_back(time);
}

// Accepts each layout a curve may have: absent or null and "linear" give a straight segment,
// "stepped" holds the value, and a number or an array gives Bezier handles.
RawCurve parseCurve(const JsonValue& key, const ReadContext& context, std::string_view path) {
    RawCurve curve;
    const JsonValue* found = findMember(key, "curve");
    if (!found || found->is_null()) return curve;
    auto curvePath = [&] { return memberPath(path, "curve"); };
    if (found->is_string()) {
        std::string_view name = found->get_ref<const std::string&>();
        if (name == "stepped")
            curve.kind = RawCurve::Stepped;
        else if (name != "linear")
            failAt(curvePath(), std::string("unknown curve ").append(name));
        return curve;
    }
    curve.kind = RawCurve::Bezier;
    if (found->is_number()) {
        // One intermediate layout keeps the four handles in curve, c2, c3 and c4.
        curve.normalised = true;
        // A missing handle takes its default, so a lone curve of 0.25 becomes 0.25, 0, 1, 1.
        curve.handles = {numberField(key, "curve", 0, path), numberField(key, "c2", 0, path),
                         numberField(key, "c3", 1, path), numberField(key, "c4", 1, path)};
        return curve;
    }
    // More than four numbers are allowed, because newer files list four handles for each channel
    // in turn.
    if (!found->is_array() || found->size() < 4)
        failAt(curvePath(), "expected four handle numbers");
    curve.handles.resize(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        if (const char* problem = numberProblem((*found)[i], curve.handles[i]))
            failAt(indexPath(curvePath(), i), problem);
    }
    // The same array means fractions of the segment in older files and absolute times and values
    // in newer ones.
    curve.normalised = !context.newerCurves;
    return curve;
}

// A key's values, one per channel (at most four), and how many there are.
using KeyValues = std::array<float, 4>;
using ValueReader =
    std::function<std::size_t(const JsonValue& key, std::string_view path, KeyValues& out)>;

// Reads what the timeline kinds share, the time and curve, and leaves the values to the reader
// passed in. An empty array gives a series without channels, which addFloatTimelines drops before
// indexing them.
KeySeries readKeys(const JsonValue& keys, std::string_view path, const ReadContext& context,
                   const ValueReader& values) {
    if (!keys.is_array()) failAt(path, "expected an array of keys");
    KeySeries series;
    std::string keyPath(path);  // one buffer for every key's path
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Cutting back to the base path removes the previous index, so "[0]" is replaced by "[1]"
        // and not followed by it.
        keyPath.resize(path.size());
        keyPath.append("[").append(std::to_string(i)).append("]");
        addKeyTime(keys[i], keyPath, series.times);
        KeyValues keyValues{};
        std::size_t count = values(keys[i], keyPath, keyValues);
        // The readers here return the same count for each key, so this only changes the size at
        // the first key and the channels stay equally long.
        series.channels.resize(count);
        for (std::size_t c = 0; c < count; ++c) series.channels[c].push_back(keyValues[c]);
        series.curves.push_back(parseCurve(keys[i], context, keyPath));
    }
    return series;
}

// The reader keeps a reference to the table, so the table must outlive it; the callers pass static
// ones. A table may have at most four entries, the size of KeyValues.
ValueReader numberChannels(const std::vector<Channel>& channels, float scale) {
    return [&channels, scale](const JsonValue& key, std::string_view path, KeyValues& out) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            const Channel& channel = channels[c];
            // The older name is tried only when the current one is absent; if both are missing,
            // the fallback applies.
            const char* name =
                key.contains(channel.key) || !channel.olderKey ? channel.key : channel.olderKey;
            out[c] = numberField(key, name, channel.fallback, path) * (channel.scaled ? scale : 1);
        }
        return channels.size();
    };
}

// One reader serves both colour layouts. All four components are written, but with a count of 3
// readKeys takes only red, green and blue, and alpha is ignored.
ValueReader colorChannels(std::size_t count) {
    return [count](const JsonValue& key, std::string_view path, KeyValues& out) {
        const JsonValue* value = findMember(key, "color");
        if (!value) failAt(path, "missing colour");
        RgbaColor color = parseColor(*value, memberPath(path, "color"));
        out = {color.r, color.g, color.b, color.a};
        return count;
    };
}

// Older exports turn the short way between two rotation keys.
void unwrapAngles(std::vector<float>& values) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        // The step from the previous, already unwrapped angle is reduced to between -180 and 180.
        // Keys 170, -170, -160 become 170, 190, 200, so the turn goes on forwards instead of back
        // through zero.
        float step = std::remainder(values[i] - values[i - 1], 360.0f);
        values[i] = values[i - 1] + step;
    }
}

// Returns the curve's index in timeline.beziers, or one of the two constants for segments that
// need no samples. v0 and v1 must already be scaled and unwrapped, and t0 must not exceed t1.
std::int32_t buildCurve(const RawCurve& raw, std::size_t channel, float valueScale, float t0,
                        float v0, float t1, float v1, FloatTimeline& timeline) {
    if (raw.kind == RawCurve::Linear) return FloatTimeline::kLinear;
    if (raw.kind == RawCurve::Stepped) return FloatTimeline::kStepped;
    // In a newer array channel 1 starts at handle 4. If the array is too short for that, as when
    // four handles serve both x and y, the first four are shared.
    std::size_t base = raw.normalised ? 0 : 4 * channel;
    if (base + 4 > raw.handles.size()) base = 0;
    float cx1 = raw.handles[base], cy1 = raw.handles[base + 1];
    float cx2 = raw.handles[base + 2], cy2 = raw.handles[base + 3];
    if (raw.normalised) {
        // Fractions become absolute here: 0.25 between times 1 and 3 gives 1.5, and 0.5 between
        // values 10 and 20 gives 15. As v0 and v1 carry the load scale, no further scaling is
        // needed.
        cx1 = t0 + cx1 * (t1 - t0);
        cx2 = t0 + cx2 * (t1 - t0);
        cy1 = v0 + cy1 * (v1 - v0);
        cy2 = v0 + cy2 * (v1 - v0);
    } else {
        // Absolute value handles are still in file units, so lengths get the scale the key values
        // already have. Time handles are not scaled.
        cy1 *= valueScale;
        cy2 *= valueScale;
    }
    // Handles outside the segment's time would make time run backwards.
    cx1 = std::clamp(cx1, t0, t1);
    cx2 = std::clamp(cx2, t0, t1);
    timeline.beziers.push_back(sampleBezier(t0, v0, cx1, cy1, cx2, cy2, t1, v1));
    return static_cast<std::int32_t>(timeline.beziers.size() - 1);
}

// Splits a series into one timeline per channel. The table must be the one the series was read
// with, since channels are matched by position.
void addFloatTimelines(KeySeries series, const std::vector<Channel>& channels, int target,
                       const ReadContext& context, AnimationData& animation) {
    if (series.times.empty()) return;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        FloatTimeline timeline;
        timeline.property = channels[c].property;
        timeline.target = target;
        // Times are copied because each timeline needs its own, while a channel's values are used
        // once and can be moved.
        timeline.times = series.times;
        timeline.values = std::move(series.channels[c]);
        if (timeline.property == Property::Rotate && !context.newerCurves) {
            timeline.wrapAngle = true;
            // Unwrapping comes before the curves are built, because they take their end values
            // from these keys.
            unwrapAngles(timeline.values);
        }
        float valueScale = channels[c].scaled ? context.scale : 1;
        // A curve belongs to the gap after its key, so three keys give two curves and a single key
        // gives none.
        for (std::size_t i = 0; i + 1 < timeline.times.size(); ++i) {
            timeline.curves.push_back(buildCurve(series.curves[i], c, valueScale, timeline.times[i],
                                                 timeline.values[i], timeline.times[i + 1],
                                                 timeline.values[i + 1], timeline));
        }
        // The duration grows to the latest key of any timeline; the order check makes the last
        // time the largest.
        animation.duration = std::max(animation.duration, timeline.times.back());
        animation.floats.push_back(std::move(timeline));
    }
}

const std::vector<Channel>* boneChannels(std::string_view name) {
    using P = Property;
    // The table is static because numberChannels refers to it after this function returns.
    // std::less<> allows the lookup by string_view without building a string.
    static const std::map<std::string, std::vector<Channel>, std::less<>> table = {
        {"rotate", {{P::Rotate, "value", "angle", 0, false}}},
        {"translate",
         {{P::TranslateX, "x", nullptr, 0, true}, {P::TranslateY, "y", nullptr, 0, true}}},
        {"translatex", {{P::TranslateX, "value", nullptr, 0, true}}},
        {"translatey", {{P::TranslateY, "value", nullptr, 0, true}}},
        {"scale", {{P::ScaleX, "x", nullptr, 1, false}, {P::ScaleY, "y", nullptr, 1, false}}},
        {"scalex", {{P::ScaleX, "value", nullptr, 1, false}}},
        {"scaley", {{P::ScaleY, "value", nullptr, 1, false}}},
        {"shear", {{P::ShearX, "x", nullptr, 0, false}, {P::ShearY, "y", nullptr, 0, false}}},
        {"shearx", {{P::ShearX, "value", nullptr, 0, false}}},
        {"sheary", {{P::ShearY, "value", nullptr, 0, false}}},
    };
    auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

void readBoneTimelines(const JsonValue& bones, std::string_view path, const SkeletonData& data,
                       const ReadContext& context, AnimationData& animation) {
    for (const auto& [boneName, timelines] : bones.items()) {
        std::string bonePath = memberPath(path, boneName);
        int bone = data.findBone(boneName);
        // An unknown bone is an error, while an unknown kind of timeline is handed to context.skip
        // and reading goes on.
        if (bone < 0) failAt(bonePath, "unknown bone");
        requireObject(timelines, bonePath);
        for (const auto& [name, keys] : timelines.items()) {
            const std::vector<Channel>* channels = boneChannels(name);
            if (!channels) {
                context.skip(std::string(name) + " timelines");
                continue;
            }
            std::string keysPath = memberPath(bonePath, name);
            addFloatTimelines(
                readKeys(keys, keysPath, context, numberChannels(*channels, context.scale)),
                *channels, bone, context, animation);
        }
    }
}

void readAttachmentKeys(const JsonValue& keys, std::string_view path, int slot,
                        AnimationData& animation) {
    if (!keys.is_array()) failAt(path, "expected an array of keys");
    AttachmentTimeline timeline;
    timeline.slot = slot;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string keyPath = indexPath(path, i);
        addKeyTime(keys[i], keyPath, timeline.times);
        std::string name = stringField(keys[i], "name", keyPath);
        // An empty name is stored as nullopt, which applyAnimation hands to setAttachment in place
        // of the setup attachment.
        timeline.names.push_back(name.empty() ? std::nullopt : std::optional<std::string>(name));
    }
    // A timeline without keys is not stored, which also keeps back() from being called on an empty
    // vector.
    if (timeline.times.empty()) return;
    animation.duration = std::max(animation.duration, timeline.times.back());
    animation.attachments.push_back(std::move(timeline));
}

void readSlotTimelines(const JsonValue& slots, std::string_view path, const SkeletonData& data,
                       const ReadContext& context, AnimationData& animation) {
    using P = Property;
    // For colours only the property and the scaled flag of these entries matter, since
    // colorChannels reads the components itself.
    static const std::vector<Channel> rgba = {{P::ColorR, "", nullptr, 1, false},
                                              {P::ColorG, "", nullptr, 1, false},
                                              {P::ColorB, "", nullptr, 1, false},
                                              {P::ColorA, "", nullptr, 1, false}};
    // Without an alpha entry, an "rgb" timeline leaves alpha free for an "alpha" timeline on the
    // same slot.
    static const std::vector<Channel> rgb(rgba.begin(), rgba.begin() + 3);
    static const std::vector<Channel> alpha = {{P::ColorA, "value", nullptr, 1, false}};
    for (const auto& [slotName, timelines] : slots.items()) {
        std::string slotPath = memberPath(path, slotName);
        int slot = data.findSlot(slotName);
        if (slot < 0) failAt(slotPath, "unknown slot");
        requireObject(timelines, slotPath);
        for (const auto& [name, keys] : timelines.items()) {
            std::string keysPath = memberPath(slotPath, name);
            if (name == "attachment") {
                readAttachmentKeys(keys, keysPath, slot, animation);
            } else if (name == "color" || name == "rgba") {
                addFloatTimelines(readKeys(keys, keysPath, context, colorChannels(4)), rgba, slot,
                                  context, animation);
            } else if (name == "rgb") {
                addFloatTimelines(readKeys(keys, keysPath, context, colorChannels(3)), rgb, slot,
                                  context, animation);
            } else if (name == "alpha") {
                addFloatTimelines(readKeys(keys, keysPath, context, numberChannels(alpha, 1)),
                                  alpha, slot, context, animation);
            } else {
                context.skip(std::string(name) + " timelines");
            }
        }
    }
}

// Each key lists the slots that move and by how much; the others keep their
// setup order in the places left over.
std::vector<int> drawOrderOf(const JsonValue& offsets, std::string_view path,
                             const SkeletonData& data) {
    // order maps a drawing position to a slot index, with -1 for a position still free.
    int count = static_cast<int>(data.slots.size());
    std::vector<int> order(count, -1);
    std::vector<bool> moved(count, false);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        std::string offsetPath = indexPath(path, i);
        requireObject(offsets[i], offsetPath);
        std::string slotName = requiredString(offsets[i], "slot", offsetPath);
        int slot = data.findSlot(slotName);
        if (slot < 0) failAt(offsetPath, "unknown slot " + slotName);
        // The sum is a double so that a huge offset is rejected by the range check before any cast
        // to int.
        double target =
            slot + static_cast<double>(numberField(offsets[i], "offset", 0, offsetPath));
        if (target < 0 || target >= count || moved[slot] || order[static_cast<int>(target)] >= 0) {
            failAt(offsetPath, "offset out of range or taken twice");
        }
        // With four slots, moving slot 3 by -2 puts it at position 1. Slots 0, 1 and 2 then fill
        // positions 0, 2 and 3, giving the order 0, 3, 1, 2.
        order[static_cast<int>(target)] = slot;
        moved[slot] = true;
    }
    // Each moved slot has taken exactly one position, so there are as many free positions as slots
    // left and next cannot run past the end.
    int next = 0;
    for (int slot = 0; slot < count; ++slot) {
        if (moved[slot]) continue;
        while (order[next] >= 0) ++next;
        order[next] = slot;
    }
    return order;
}

void readDrawOrder(const JsonValue& keys, std::string_view path, const SkeletonData& data,
                   AnimationData& animation) {
    if (!keys.is_array()) failAt(path, "expected an array of keys");
    DrawOrderTimeline timeline;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string keyPath = indexPath(path, i);
        addKeyTime(keys[i], keyPath, timeline.times);
        const JsonValue& offsets = arrayField(keys[i], "offsets", keyPath);
        // A key with no offsets stores an empty order, which applyDrawOrder turns into the setup
        // order.
        timeline.orders.push_back(offsets.empty()
                                      ? std::vector<int>{}
                                      : drawOrderOf(offsets, memberPath(keyPath, "offsets"), data));
    }
    if (timeline.times.empty()) return;
    animation.duration = std::max(animation.duration, timeline.times.back());
    animation.drawOrder = std::move(timeline);
}

// Sends each section to its reader, all of which add to one AnimationData and may extend its
// duration. Sections without a reader go to context.skip instead of failing the load.
AnimationData readAnimation(std::string_view name, const JsonValue& json, std::string_view path,
                            const SkeletonData& data, const ReadContext& context) {
    requireObject(json, path);
    AnimationData animation;
    animation.name = std::string(name);
    for (const auto& [kind, value] : json.items()) {
        std::string kindPath = memberPath(path, kind);
        if (kind == "bones") {
            requireObject(value, kindPath);
            readBoneTimelines(value, kindPath, data, context, animation);
        } else if (kind == "slots") {
            requireObject(value, kindPath);
            readSlotTimelines(value, kindPath, data, context, animation);
        } else if (kind == "drawOrder" || kind == "draworder") {
            readDrawOrder(value, kindPath, data, animation);
        } else if (kind == "events") {
            context.skip("events");
        } else {
            context.skip(std::string(kind) + " timelines");
        }
    }
    return animation;
}

}  // namespace

// Bones and slots must already be in data, because timelines look them up by name and store their
// indices.
void readAnimations(const JsonValue& root, const ReadContext& context, SkeletonData& data) {
    const JsonValue& animations = objectField(root, "animations", "root");
    for (const auto& [name, json] : animations.items()) {
        data.addAnimation(readAnimation(name, json, memberPath("animations", name), data, context));
    }
}

}  // namespace eng::skel
