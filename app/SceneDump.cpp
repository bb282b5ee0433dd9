/*
 * Writes the running scene as JSON. dumpNode builds the fields common to all nodes, lets
 * addKindFields add those of particular node types, then calls itself for each child, so the
 * output nests as the scene does. dumpRunningScene puts the window size beside that tree, and
 * writeDump sends the result to a file.
 */
#include "app/SceneDump.h"

#include "Classes/LevelKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/skeleton/SkeletonNode.h"

#include <fstream>

namespace app {
namespace {

eng::Json nullable(const std::string& text) {
    return text.empty() ? eng::Json(nullptr) : eng::Json(text);
}

// The bounding box is in the parent's coordinates, so it is the parent's transform that takes it
// to world space. A node without a parent keeps its box unchanged.
eng::Rect worldBox(const eng::Node& node) {
    eng::Rect box = node.boundingBox();
    const eng::Node* parent = node.getParent();
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// The fields only some kinds of node have.
void addKindFields(const eng::Node& node, eng::Json& out) {
    // These tests are separate rather than an else chain, so a node matching several types gets
    // the fields of each; where two write the same key, the later one wins.
    if (auto* skeleton = dynamic_cast<const eng::SkeletonNode*>(&node)) {
        out["anim"] = nullable(skeleton->currentAnimationName(0));
    }
    if (auto* layer = dynamic_cast<const eng::Layer*>(&node)) {
        out["touch"] = layer->isTouchEnabled();
        const double off = layer->touchOffSince();
        // A negative time means there is no switch-off to report and gives null. Otherwise the
        // field is the time elapsed: off at 12.0 and now 12.5 gives 0.5.
        out["touchOff"] = off < 0 ? eng::Json(nullptr) : eng::Json(eng::clock().now() - off);
        // With no answer from carrying, the key is left out instead of being set to null.
        if (std::optional<bool> carried = kit::carrying(node)) out["carried"] = *carried;
    }
    if (auto* menu = dynamic_cast<const eng::Menu*>(&node)) {
        out["touch"] = menu->acceptsTouches();
        out["enabled"] = menu->isEnabled();
        out["selected"] = menu->getSelectedItem() != nullptr;
    }
    if (auto* item = dynamic_cast<const eng::MenuItem*>(&node)) {
        out["enabled"] = item->isEnabled();
        out["selected"] = item->isSelected();
    }
    if (auto* particles = dynamic_cast<const eng::ParticleNode*>(&node))
        out["active"] = particles->isActive();
    if (auto* bar = dynamic_cast<const eng::ProgressBar*>(&node))
        out["percent"] = bar->getPercentage();
}

}  // namespace

eng::Json dumpNode(const eng::Node& node) {
    eng::Rect box = worldBox(node);
    eng::Json out = {
        {"id", node.id()},
        {"type", node.typeName()},
        {"class", nullable(node.className())},
        {"image", nullable(node.imageName())},
        {"tag", node.getTag()},
        {"z", node.getLocalZOrder()},
        {"pos", {node.getPositionX(), node.getPositionY()}},
        {"scale", {node.getScaleX(), node.getScaleY()}},
        {"rotation", node.getRotation()},
        {"opacity", node.getOpacity()},
        {"visible", node.isVisible()},
        {"box", {box.origin.x, box.origin.y, box.size.width, box.size.height}},
        {"paused", node.isPaused()},
        {"actions", node.getNumberOfRunningActions()},
    };
    addKindFields(node, out);
    eng::Json children = eng::Json::array();
    for (const auto& child : node.getChildren()) children.push_back(dumpNode(*child));
    out["children"] = std::move(children);
    return out;
}

eng::Json dumpRunningScene() {
    eng::Director& director = eng::director();
    eng::Size window = director.winSize();
    const eng::Scene* scene = director.getRunningScene();
    // Without a running scene the dump is still valid and its scene is null.
    return {{"window", {window.width, window.height}},
            {"scene", scene ? dumpNode(*scene) : eng::Json(nullptr)}};
}

bool writeDump(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << dumpRunningScene().dump() << '\n';
    // Buffered output may fail only when it reaches the file, so the flush has to come before the
    // check. A failed open also leaves the stream in a failed state, so the one test covers both.
    out.flush();
    if (!out) {
        eng::log::engine("dump: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace app
