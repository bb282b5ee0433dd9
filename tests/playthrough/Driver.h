#pragma once
// What a level player sees and does: the running scene read directly, and
// input sent as script lines (design points) to whatever runs the game, a
// whole-game session or a one-level harness run.
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>

namespace play {

class Driver {
public:
    // Runs script lines; the game advances by what they say.
    using Send = std::function<void(const std::string&)>;
    explicit Driver(Send send) : send_(std::move(send)) {}

    void send(const std::string& lines) { send_(lines); }
    void tap(eng::Vec2 at);
    void tapOn(const eng::Node* node);  // the centre of what it shows now
    void down(eng::Vec2 at, int finger = 0);
    void move(eng::Vec2 at, int finger = 0);
    void up(eng::Vec2 at, int finger = 0);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    void wait(double seconds);
    // Lets time pass in small steps until `done` holds; false after `limit` seconds.
    bool waitUntil(const std::function<bool()>& done, double limit);

    // The first layer of the running scene when it is a T, else null.
    template <class T>
    static T* level() {
        eng::Scene* scene = eng::director().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        }
        return nullptr;
    }
    // The first node of the running scene that is a T (depth first), else null.
    template <class T>
    static T* find() {
        return dynamic_cast<T*>(
            findNode([](const eng::Node* n) { return dynamic_cast<const T*>(n); }));
    }
    // The first node below `root` (itself included) with tag `tag`, depth first, else null.
    static eng::Node* withTag(const eng::Node* root, int tag);
    // The first node of the running scene showing `image`, else null.
    static eng::Node* showing(const std::string& image);
    // Class name of the running scene's first layer; empty when there is none.
    static std::string runningLayer();

    // A point of a node's box, at fractions (u, v) of it, in design points.
    static eng::Vec2 inside(const eng::Node* node, float u = 0.5f, float v = 0.5f);
    static double now();

private:
    static eng::Node* findNode(const std::function<bool(const eng::Node*)>& match);

    Send send_;
};

}  // namespace play
