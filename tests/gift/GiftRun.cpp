/*
 * Plays a child's touches on the gift level and answers questions about what followed. The moves
 * build on each other: a held delivery becomes a whole one when the finger lifts, and giving a
 * gift waits for a free packet, delivers it, waits for the box and then taps it open. That order
 * matters, since the level ignores box taps made too early. Animation and past sound queries scan
 * the recorded events, while the audible checks ask what is playing right now.
 */
#include "tests/gift/GiftRun.h"

#include "engine/skeleton/SkeletonNode.h"

namespace gift_test {
namespace {

harness::LevelOptions options(std::optional<int> storedLevel) {
    harness::LevelOptions o;
    o.storedLevel = storedLevel;
    return o;
}

// Trace times carry three decimals.
constexpr double kSlack = 0.0005;

// Both ends of the time range count, widened by the slack so that a rounded trace time on the edge
// is not lost. Names come back in trace order, repeats included.
std::vector<std::string> setsOn(const GiftRun& run, const eng::Node* node, double since,
                                double until) {
    std::vector<std::string> names;
    for (const eng::Json& e : run.events("anim")) {
        const double t = e["t"].get<double>();
        if (e["node"] != node->id() || e["op"] != "set" || t < since - kSlack ||
            t > until + kSlack) {
            continue;
        }
        names.push_back(e["name"]);
    }
    return names;
}

}  // namespace

GiftRun::GiftRun(std::optional<int> storedLevel) : LevelRun(6, options(storedLevel)) {}

void GiftRun::waitTo(double t) {
    if (t > now()) wait(t - now());
}

void GiftRun::waitUntilPickable(double limit) {
    waitUntil(
        [this] {
            // Both conditions are needed, and both are read afresh on each check, as the level
            // changes while frames pass.
            const gift_view& l = level();
            return !l.touchBlocked() && l.dragState() == gift_view::Drag::Ready;
        },
        limit, "a packet can be picked");
}

void GiftRun::waitUntilUnwrapping(double limit) {
    waitUntil([this] { return level().unwrapping(); }, limit, "the box waits for taps");
}

void GiftRun::holdOverFace(int gift, int finger) {
    // Gifts are numbered from 1 and the table from 0, so gift 3 starts at (736, 291). A number
    // outside 1 to 6 would read past the table.
    const eng::Vec2 home = at::kHomes[gift - 1];
    down(home.x, home.y, finger);
    move(at::kOverFace.x, at::kOverFace.y, finger);
}

void GiftRun::deliverHeld(int gift, int finger) {
    const eng::Vec2 home = at::kHomes[gift - 1];
    down(home.x, home.y, finger);
    move(at::kOnBaby.x, at::kOnBaby.y, finger);
}

void GiftRun::deliver(int gift) {
    deliverHeld(gift);
    up(at::kOnBaby.x, at::kOnBaby.y);
}

void GiftRun::unwrap(double gap) {
    for (int tap = 0; tap < 4; ++tap) {
        // The pause comes before taps two to four only. With a gap of 0.3 the four taps span 0.9
        // s, and the call ends at the last tap with no wait after it.
        if (tap > 0) wait(gap);
        this->tap(at::kBox.x, at::kBox.y);
    }
}

void GiftRun::giveGift(int gift) {
    waitUntilPickable();
    deliver(gift);
    waitUntilUnwrapping();
    unwrap();
}

std::vector<std::string> GiftRun::babyAnimations(double since, double until) const {
    return setsOn(*this, level().baby(), since, until);
}

std::vector<std::string> GiftRun::cryingAnimations(double since) const {
    return setsOn(*this, level().cryingBaby(), since, 1e9);
}

double GiftRun::firstSet(const std::string& name, double since) const {
    for (const eng::Json& e : events("anim")) {
        const double t = e["t"].get<double>();
        // Only the baby's own node counts; the same name set on the crying baby is passed over.
        if (e["node"] == level().baby()->id() && e["op"] == "set" && e["name"] == name &&
            t >= since - kSlack) {
            return t;
        }
    }
    return -1;
}

double GiftRun::firstSound(const std::string& op, const std::string& file, double since) const {
    for (const eng::Json& e : events("sound")) {
        const double t = e["t"].get<double>();
        if (e["op"] != op || t < since - kSlack) continue;
        // An empty file name accepts any event of that op. The default "" lets an event without a
        // file be compared too.
        if (!file.empty() && e.value("file", "") != file) continue;
        return t;
    }
    return -1;
}

bool GiftRun::audible(const std::string& effect) const {
    for (const std::string& f : audibleEffects()) {
        if (f == effect) return true;
    }
    return false;
}

bool GiftRun::audibleLooped(const std::string& effect) const {
    for (unsigned id : sound().playingEffects()) {
        // Both must hold for the same playing id: a one-off play of the file does not count as its
        // loop.
        if (sound().effectFile(id) == effect && sound().isEffectLooped(id)) return true;
    }
    return false;
}

}  // namespace gift_test
