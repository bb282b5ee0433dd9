/*
 * Builds the root node, sized from the director's window at construction, optionally with one
 * layer already added as its child.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Ptr<Scene> Scene::createWith(Ptr<Node> layer) {
    auto scene = create();
    if (layer) scene->addChild(std::move(layer));
    return scene;
}

Scene::Scene() {
    setContentSize(Director::instance().winSize());
}

}  // namespace eng
