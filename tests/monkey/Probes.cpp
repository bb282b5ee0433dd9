/*
 * Checks a running game in two ways. The completion probe lets a level's player play against a
 * time limit. The invariant probe compares three dumps of the resting scene, matching nodes by id,
 * and reports tools still carried, nodes that move with nothing driving them, and touches switched
 * off too long. Both return texts, and an empty list means nothing was found.
 */
#include "tests/monkey/Probes.h"

#include "app/SceneDump.h"
#include "engine/director/Director.h"

#include <cmath>
#include <map>
#include <sstream>

namespace monkey {
namespace {

// Less than this (points, degrees, scale) is rounding, not movement.
constexpr double kStill = 0.01;

// One node of a dump, with whether something animates it: actions on it or an
// ancestor, or a skeleton above it playing an animation (what hangs on a
// skeleton follows its bones).
struct Seen {
    // Points into the dump, so the dump has to outlive the map that holds this.
    const eng::Json* node;
    bool animated;
};

// Actions mark the node itself and all below it, while a playing skeleton marks only what is below
// it. A skeleton that changes its own position without an action therefore still counts as not
// animated.
void index(const eng::Json& node, bool animatedAbove, std::map<long long, Seen>& out) {
    const bool animated = animatedAbove || node.value("actions", 0) > 0;
    out[node["id"].get<long long>()] = {&node, animated};
    const bool playing = node["type"] == "Skeleton" && node["anim"].is_string();
    for (const eng::Json& child : node["children"]) index(child, animated || playing, out);
}

std::map<long long, Seen> nodesOf(const eng::Json& dump) {
    std::map<long long, Seen> out;
    if (!dump["scene"].is_null()) index(dump["scene"], false, out);
    return out;
}

std::string name(const eng::Json& node) {
    std::ostringstream out;
    out << node["type"].get<std::string>();
    if (!node["class"].is_null()) out << ' ' << node["class"].get<std::string>();
    if (!node["image"].is_null()) out << " \"" << node["image"].get<std::string>() << '"';
    out << " (id " << node["id"] << ')';
    return out.str();
}

bool differs(const eng::Json& a, const eng::Json& b) {
    return std::abs(a.get<double>() - b.get<double>()) > kStill;
}

bool moved(const eng::Json& a, const eng::Json& b) {
    for (const char* pair : {"pos", "scale"}) {
        if (differs(a[pair][0], b[pair][0]) || differs(a[pair][1], b[pair][1])) return true;
    }
    return differs(a["rotation"], b["rotation"]);
}

long long sceneId(const eng::Json& dump) {
    // Without a scene the id is -1, so two dumps that both lack one compare as equal and simply
    // have no nodes to check.
    return dump["scene"].is_null() ? -1 : dump["scene"]["id"].get<long long>();
}

// The same identity as the dump's, without dumping the whole scene.
long long runningSceneId() {
    const eng::Scene* scene = eng::director().getRunningScene();
    return scene ? static_cast<long long>(scene->id()) : -1;
}

}  // namespace

std::vector<std::string> completionProbe(play::Driver& driver, const play::LevelCase& level,
                                         play::Player player) {
    driver.send("# completion probe: level " + std::to_string(level.level) + "\n");
    // The limit grows with the level: the player gets kProbeFactor times the seconds the level
    // case names.
    if (play::playUntil(
            driver, player, [&] { return play::finished(level); },
            kProbeFactor * level.playerSeconds)) {
        return {};
    }
    return {"dead end: level " + std::to_string(level.level) + " not finished by its player"};
}

std::vector<Break> invariantBreaks(const eng::Json& before, const eng::Json& middle,
                                   const eng::Json& after) {
    std::vector<Break> breaks;
    // A scene change: nothing compares.
    if (sceneId(before) != sceneId(after) || sceneId(middle) != sceneId(after)) return breaks;
    const std::map<long long, Seen> first = nodesOf(before), half = nodesOf(middle);
    for (const auto& [id, seen] : nodesOf(after)) {
        const eng::Json& now = *seen.node;
        const auto then = first.find(id), mid = half.find(id);
        // A node created or removed between the dumps has no full history, so none of the rules
        // apply to it.
        if (then == first.end() || mid == half.end()) continue;
        const eng::Json& was = *then->second.node;
        const eng::Json& between = *mid->second.node;
        // Under a lock (touches off) a lift cannot arrive; the lock's end settles it.
        if (now.value("carried", false) && was.value("carried", false) &&
            now.value("touch", true)) {
            breaks.push_back(
                {Rule::Carried, "a tool stays carried with every finger up: " + name(now)});
        }
        const bool shown =
            was["visible"] == true && between["visible"] == true && now["visible"] == true;
        const bool animated = then->second.animated || mid->second.animated || seen.animated;
        // Both halves must show movement. An x of 10, 20, 20 is a single jump and passes; 10, 20,
        // 30 is reported, and so is 10, 20, 10, which comparing only the ends would miss.
        if (shown && !animated && moved(was, between) && moved(between, now)) {
            std::ostringstream what;
            what << "moves with no action and no finger: " << name(now) << " from "
                 << was["pos"].dump() << " to " << now["pos"].dump();
            breaks.push_back({Rule::Moving, what.str()});
        }
        if (now.contains("touchOff") && now["touchOff"].is_number() &&
            now["touchOff"].get<double>() > kTouchesOffLimit) {
            std::ostringstream what;
            what << "touches off for " << now["touchOff"].get<double>()
                 << " s with no countdown: " << name(now);
            breaks.push_back({Rule::TouchesOff, what.str()});
        }
    }
    return breaks;
}

// Lets the scene settle first, then takes the dumps half a second apart, so movement means a
// change in each of two half seconds. The game runs on during the waits, and longer still when
// touches are found off.
std::vector<std::string> invariantProbe(play::Driver& driver) {
    driver.send("# invariant probe\n");
    driver.wait(kSettleSeconds);
    const eng::Json before = app::dumpRunningScene();
    driver.wait(0.5);
    const eng::Json middle = app::dumpRunningScene();
    driver.wait(0.5);
    const eng::Json after = app::dumpRunningScene();
    // Touches-off findings are kept apart because they need a second look; the others are reported
    // whatever the wait below brings.
    std::vector<std::string> found, touchesOff;
    for (const Break& b : invariantBreaks(before, middle, after)) {
        (b.rule == Rule::TouchesOff ? touchesOff : found).push_back(b.what);
    }
    if (touchesOff.empty()) return found;
    // A countdown changes the scene by itself; anything else leaves the layer dead.
    const long long scene = sceneId(after);
    // Waits for another scene id, up to kCountdownLimit. If the scene changes in time the
    // touches-off findings are dropped, otherwise they join the rest. Losing the running scene
    // counts as a change too, since its id is then -1.
    if (!driver.waitUntil([&] { return runningSceneId() != scene; }, kCountdownLimit)) {
        found.insert(found.end(), touchesOff.begin(), touchesOff.end());
    }
    return found;
}

}  // namespace monkey
