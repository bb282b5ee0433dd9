/*
 * Turns taps, drags and waits into script lines for the sender, and answers questions about the
 * running scene by walking its node tree. Game time passes only through the lines sent, so a
 * lookup sees the scene as the last line left it. Nodes are measured in world coordinates and
 * inside() converts them to the design points the lines use.
 */
#include "tests/playthrough/Driver.h"

#include "engine/core/Clock.h"
#include "engine/director/DesignCanvas.h"
#include "tests/harness/LevelRun.h"

#include <sstream>

namespace play {
namespace {

// How often waitUntil() looks again: six frames.
constexpr double kPoll = 0.1;

// Finger 0 is left out of the line: "down" at (10, 20) gives "down 10 20", with finger 2 "down 10
// 20 2".
std::string line(const char* command, eng::Vec2 at, int finger) {
    std::ostringstream out;
    out << command << ' ' << at.x << ' ' << at.y;
    if (finger != 0) out << ' ' << finger;
    out << '\n';
    return out.str();
}

// A node is tested before its children and an earlier child's whole subtree before the next child,
// so a matching parent hides matches below it.
eng::Node* depthFirst(eng::Node* node, const std::function<bool(const eng::Node*)>& match) {
    if (match(node)) return node;
    for (const auto& child : node->getChildren()) {
        if (eng::Node* found = depthFirst(child.get(), match)) return found;
    }
    return nullptr;
}

}  // namespace

void Driver::tap(eng::Vec2 at) {
    send(line("tap", at, 0));
}

void Driver::tapOn(const eng::Node* node) {
    tap(inside(node));
}

void Driver::down(eng::Vec2 at, int finger) {
    send(line("down", at, finger));
}

void Driver::move(eng::Vec2 at, int finger) {
    send(line("move", at, finger));
}

void Driver::up(eng::Vec2 at, int finger) {
    send(line("up", at, finger));
}

void Driver::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    std::ostringstream out;
    out << "drag " << from.x << ' ' << from.y << ' ' << to.x << ' ' << to.y << ' ' << seconds
        << '\n';
    send(out.str());
}

void Driver::wait(double seconds) {
    send("wait " + std::to_string(seconds) + "\n");
}

bool Driver::waitUntil(const std::function<bool()>& done, double limit) {
    // The condition is tested before the limit, so a limit of 0 still looks once. With limit 0.25
    // it waits at 0, 0.1 and 0.2, then gives up after 0.3 s.
    for (double waited = 0; !done(); waited += kPoll) {
        if (waited >= limit) return false;
        wait(kPoll);
    }
    return true;
}

eng::Node* Driver::withTag(const eng::Node* root, int tag) {
    return depthFirst(const_cast<eng::Node*>(root),
                      [&](const eng::Node* n) { return n->getTag() == tag; });
}

eng::Node* Driver::showing(const std::string& image) {
    return findNode([&](const eng::Node* n) { return n->imageName() == image; });
}

std::string Driver::runningLayer() {
    eng::Scene* scene = eng::director().getRunningScene();
    // Looks at the front child alone, while level<T>() goes through all the scene's children.
    if (!scene || scene->getChildren().empty()) return {};
    return scene->getChildren().front()->className();
}

eng::Vec2 Driver::inside(const eng::Node* node, float u, float v) {
    eng::Rect box = harness::LevelRunBase::worldBox(node);
    return {(box.minX() + u * box.size.width) / eng::fx(),
            (box.minY() + v * box.size.height) / eng::fy()};
}

double Driver::now() {
    return eng::clock().now();
}

eng::Node* Driver::findNode(const std::function<bool(const eng::Node*)>& match) {
    eng::Scene* scene = eng::director().getRunningScene();
    return scene ? depthFirst(scene, match) : nullptr;
}

}  // namespace play
