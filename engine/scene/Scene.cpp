#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setContentSize(Director::instance().winSize());
}

}  // namespace eng
