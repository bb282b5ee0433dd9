#pragma once
// The root of what the director shows. Its content size is the window size.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

}  // namespace eng
