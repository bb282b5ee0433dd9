/*
 * Drives the room level by taps and reads the results back from the run's trace. The acting
 * helpers look a node up, tap it and, for a category, wait out the slide of its strip. The reading
 * helpers scan the recorded events and count or collect the matches, so what has already ended
 * still counts. Times are game seconds, compared with a small tolerance because they are
 * floating-point sums.
 */
#include "tests/room/RoomRun.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace room_test {
namespace {

// Searches depth first, a node before its children, and returns the first match. Nodes that carry
// the tag but are not menu items are passed over. The starting node must not be null.
eng::MenuItem* findItem(eng::Node* node, int tag) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(node); item && item->getTag() == tag) return item;
    for (const auto& child : node->getChildren()) {
        if (eng::MenuItem* found = findItem(child.get(), tag)) return found;
    }
    return nullptr;
}

double timeOf(const eng::Json& e) {
    return e.value("t", 0.0);
}

std::string describeAnim(const eng::Json& e) {
    const std::string op = e.value("op", "");
    // One decimal gives a fixed text to compare: a value of 0.5 reads "time_scale 0.5".
    if (op == "time_scale") {
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", e.value("value", 0.0));
        return op + " " + value;
    }
    return op + (e.contains("name") ? " " + e.value("name", "") : "");
}

}  // namespace

eng::MenuItem* thumbnail(const RoomRun& run, int tag) {
    eng::MenuItem* item = findItem(run.scene(), tag);
    // An EXPECT lets the function go on and return null; an ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_NE(item, nullptr) << "no thumbnail with tag " << tag;
    return item;
}

eng::Vec2 thumbnailCentre(const RoomRun& run, int tag) {
    eng::MenuItem* item = thumbnail(run, tag);
    return item ? RoomRun::designCentre(item) : eng::Vec2{};
}

void openCategory(RoomRun& run, int c) {
    run.tapOn(run.level().categoryButton(c));
    // The slide lasts a second. A change still pending at the tap also lands within this wait, so
    // tests that need it pending tap the button themselves.
    run.wait(1.1);
}

void waitForBedStrip(RoomRun& run) {
    // The bed strip opens at 1 s and slides in for 1 s.
    if (run.now() < 2.1) run.wait(2.1 - run.now());
}

void tapThumbnail(RoomRun& run, int tag) {
    run.tapOn(thumbnail(run, tag));
}

int changes(const RoomRun& run) {
    int n = 0;
    for (const eng::Json& e : run.events("particle"))
        n += e.value("file", "") == "Room_Decoration_Particle.plist";
    return n;
}

std::vector<std::string> callsAt(const RoomRun& run, const eng::Node* node, double t) {
    std::vector<std::string> calls;
    // Goes through the whole trace instead of one kind of event, which keeps sound and animation
    // calls in the order they happened.
    for (const eng::Json& e : run.trace().events()) {
        // The window is far narrower than a frame of 1/60 s, so events of neighbouring frames stay
        // out.
        if (std::abs(timeOf(e) - t) > 1e-4) continue;
        const std::string ev = e.value("ev", "");
        // This call silences everything and belongs to no node, so it is taken whichever node was
        // asked for.
        if (ev == "sound" && e.value("op", "") == "stop_all") calls.push_back("stop_all");
        if (ev == "anim" && e.value("node", std::uint64_t{0}) == node->id())
            calls.push_back(describeAnim(e));
    }
    return calls;
}

int plays(const RoomRun& run, const std::string& file, double from) {
    int n = 0;
    for (const eng::Json& e : run.events("sound")) {
        // The microsecond of slack keeps an event that falls exactly on the starting time.
        n += timeOf(e) >= from - 1e-6 && e.value("op", "") == "play" && e.value("file", "") == file;
    }
    return n;
}

std::vector<std::string> animCalls(const RoomRun& run, const eng::Node* node, double from) {
    std::vector<std::string> calls;
    for (const eng::Json& e : run.events("anim")) {
        if (timeOf(e) < from - 1e-6 || e.value("node", std::uint64_t{0}) != node->id()) continue;
        calls.push_back(describeAnim(e));
    }
    return calls;
}

double firstTime(const RoomRun& run, const std::string& ev, const std::string& op,
                 const std::string& what, double from) {
    for (const eng::Json& e : run.events(ev)) {
        // An empty op matches events recorded without one, which is how a particle is looked up.
        if (timeOf(e) < from - 1e-6 || e.value("op", "") != op) continue;
        // Takes the file if there is one, else the animation name, else the key. An event with
        // only the name "happy_idle" is compared by that name.
        const std::string named = e.value("file", e.value("name", e.value("key", "")));
        if (what.empty() || named == what) return timeOf(e);
    }
    return -1;
}

}  // namespace room_test
