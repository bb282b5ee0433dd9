#pragma once
// The root of what the director shows. Its content size is the window size.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    // A scene holding `layer`; an empty scene when the layer failed to build.
    static Ptr<Scene> createWith(Ptr<Node> layer);
    Scene();
    const char* typeName() const override { return "Scene"; }
};

// Allocates a T and runs its build step, init(); a T whose build fails is
// released and null returned (the game's layers are all made this way).
template <class T>
Ptr<T> createBuilt() {
    auto node = std::make_shared<T>();
    return node->init() ? node : nullptr;
}

}  // namespace eng
