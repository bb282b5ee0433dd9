/*
 * Turns random draws into script text: a weighted pick chooses the kind of input, and its points
 * come from the boxes of nodes in the running scene or from anywhere on the canvas. Boxes are
 * measured in window points and converted to design points, the unit of the script. The draws
 * share one generator, so an added or removed draw changes the inputs that follow, and the scene
 * on show at the time of the call changes them too.
 */
#include "tests/monkey/Inputs.h"

#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "tests/harness/LevelRun.h"

#include <sstream>
#include <vector>

namespace monkey {
namespace {

// An invisible node ends the walk for its whole subtree. The scene has no parent and gets no box,
// but its children are visited. A box counts if it overlaps the window at all; one that only
// touches the edge does not.
void visibleBoxes(const eng::Node* node, std::vector<eng::Rect>& out) {
    if (!node->isVisible()) return;
    if (node->getParent()) {
        eng::Rect box = harness::LevelRunBase::worldBox(node);
        const eng::Size window = eng::director().winSize();
        if (box.size.width > 0 && box.size.height > 0 && box.maxX() > 0 && box.maxY() > 0 &&
            box.minX() < window.width && box.minY() < window.height) {
            out.push_back(box);
        }
    }
    for (const auto& child : node->getChildren()) visibleBoxes(child.get(), out);
}

// Finger 0 is left out of the text: finger 1 at 10, 20 gives "down 10 20 1", finger 0 just "down
// 10 20".
std::string line(const char* command, float x, float y, int finger = 0) {
    std::ostringstream out;
    out << command << ' ' << x << ' ' << y;
    if (finger) out << ' ' << finger;
    out << '\n';
    return out.str();
}

}  // namespace

double Inputs::between(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng_);
}

bool Inputs::chance(double p) {
    return between(0, 1) < p;
}

Inputs::Point Inputs::anywhere() {
    // A little beyond the canvas, so inputs outside the window happen too.
    return {static_cast<float>(between(-20, 788)), static_cast<float>(between(-20, 1044))};
}

Inputs::Point Inputs::onANode() {
    std::vector<eng::Rect> boxes;
    if (eng::Scene* scene = eng::director().getRunningScene()) visibleBoxes(scene, boxes);
    // Covers a missing scene as well as an empty one, and keeps size() - 1 below from wrapping
    // around.
    if (boxes.empty()) return anywhere();
    const eng::Rect& box =
        boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng_)];
    const double x = between(box.minX(), box.maxX()), y = between(box.minY(), box.maxY());
    return {static_cast<float>(x / eng::fx()), static_cast<float>(y / eng::fy())};
}

Inputs::Point Inputs::aimed() {
    return chance(0.8) ? onANode() : anywhere();
}

std::string Inputs::tap(Point p) {
    return line("tap", p.x, p.y);
}

std::string Inputs::drag(Point from, Point to, double seconds) {
    std::ostringstream out;
    out << "drag " << from.x << ' ' << from.y << ' ' << to.x << ' ' << to.y << ' ' << seconds
        << '\n';
    return out.str();
}

std::string Inputs::twoFingers() {
    Point a = aimed(), b = aimed(), a2 = aimed(), b2 = aimed();
    std::string s = line("down", a.x, a.y, 0) + line("down", b.x, b.y, 1);
    // The cast cuts the draw to 2 to 19 steps. With 4 steps t runs 0.25, 0.5, 0.75, 1, so the last
    // moves land where the fingers lift.
    const int steps = static_cast<int>(between(2, 20));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        s += line("move", a.x + (a2.x - a.x) * t, a.y + (a2.y - a.y) * t, 0);
        s += line("move", b.x + (b2.x - b.x) * t, b.y + (b2.y - b.y) * t, 1);
    }
    return s + line("up", a2.x, a2.y, 0) + line("up", b2.x, b2.y, 1);
}

std::string Inputs::cancelled() {
    Point a = aimed(), b = aimed();
    return line("down", a.x, a.y) + line("move", b.x, b.y) + line("cancel", b.x, b.y);
}

std::string Inputs::backgroundHeld() {
    Point a = aimed(), b = aimed();
    std::ostringstream away;
    away << "background\nwait " << between(0.2, 3) << "\nforeground\n";
    // The background cancelled the held touch: the finger is up again.
    return line("down", a.x, a.y) + line("move", b.x, b.y) + away.str();
}

std::string Inputs::taps(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += tap(aimed());
    return s;
}

std::string Inputs::next() {
    // One draw is held against running totals, so the order of the tests matters: 0.70 passes 0.66
    // and gives a cancelled touch. The shares are 40% tap, 20% drag, 6% two fingers, 6% cancelled,
    // 4% background, 2% back key and 22% pause.
    const double pick = between(0, 1);
    if (pick < 0.40) return tap(aimed());
    if (pick < 0.60) return drag(aimed(), aimed(), between(0.05, 1.5));
    if (pick < 0.66) return twoFingers();
    if (pick < 0.72) return cancelled();
    if (pick < 0.76) return backgroundHeld();
    if (pick < 0.78) return "back\n";
    std::ostringstream pause;
    pause << "wait " << between(0.05, 2) << "\n";
    return pause.str();
}

}  // namespace monkey
