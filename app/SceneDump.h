#pragma once
// The running scene graph as JSON: {"window": [W, H], "scene": NODE}, every
// node with its identity, transform, look, box in world points, what runs on it
// and its children in drawing order.
#include "engine/core/Trace.h"

#include <string>

namespace eng {
class Node;
}

namespace app {

eng::Json dumpNode(const eng::Node& node);
// The whole dump; "scene" is null when nothing runs.
eng::Json dumpRunningScene();
// Writes the dump to `path`; false (after one message) when it cannot be written.
bool writeDump(const std::string& path);

}  // namespace app
