/*
 * Walks the running scene's tree depth first, adding each node's figures to one shared total. With
 * no running scene all figures stay zero.
 */
#include "bench/game/SceneActivity.h"

#include "engine/director/Director.h"
#include "engine/particles/ParticleNode.h"
#include "engine/skeleton/SkeletonNode.h"

namespace bench {
namespace {

void add(const eng::Node& node, SceneActivity& into) {
    ++into.nodes;
    into.actions += static_cast<int>(node.getNumberOfRunningActions());
    if (dynamic_cast<const eng::SkeletonNode*>(&node)) ++into.skeletons;
    // A particle node without an emitter still counts as a node but adds no particles.
    if (const auto* p = dynamic_cast<const eng::ParticleNode*>(&node); p && p->emitter())
        into.particles += static_cast<int>(p->emitter()->particles().size());
    for (const auto& child : node.getChildren()) add(*child, into);
}

}  // namespace

SceneActivity runningSceneActivity() {
    SceneActivity activity;
    if (const eng::Scene* scene = eng::director().getRunningScene()) add(*scene, activity);
    return activity;
}

}  // namespace bench
