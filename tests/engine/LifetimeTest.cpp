// Many callbacks and actions that add, remove and release nodes and replace
// the scene while the engine is stepping them. Under the sanitizers this
// finds use-after-free; the checks find a tree that lost its consistency.
#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"

#include <functional>

using namespace eng;
using enginetest::EngineTest;

namespace {

class LifetimeTest : public EngineTest {
protected:
    // Every node of the running scene: running, and listed by its parent.
    void expectConsistent(const Node& node) {
        EXPECT_TRUE(node.isRunning());
        for (const auto& child : node.getChildren()) {
            EXPECT_EQ(child->getParent(), &node);
            expectConsistent(*child);
        }
    }

    Node* pick(Random& rng) {
        std::vector<Node*> all;
        std::function<void(Node*)> walk = [&](Node* n) {
            all.push_back(n);
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(director().getRunningScene());
        return all[rng.next() % all.size()];
    }

    // One random change, made from inside a timer or an action call-back.
    void mutate(Random& rng) {
        Node* target = pick(rng);
        switch (rng.next() % 8) {
            case 0:
            case 1:
                target->addChild(Node::create(), static_cast<int>(rng.next() % 5) - 2);
                break;
            case 2:
                target->removeFromParent();
                break;
            case 3:
                target->setLocalZOrder(static_cast<int>(rng.next() % 5) - 2);
                break;
            case 4:
                target->runAction(
                    Sequence::create({MoveBy::create(0.05f, {1, 0}),
                                      CallFunc::create([this, &rng] { mutate(rng); })}));
                break;
            case 5:
                target->stopAllActions();
                break;
            case 6:
                target->scheduleOnce(
                    "m" + std::to_string(rng.next() % 3), [this, &rng](float) { mutate(rng); },
                    0.02f * static_cast<float>(rng.next() % 4));
                break;
            case 7:
                if (rng.next() % 10 == 0) director().replaceScene(Scene::create());
                break;
        }
    }
};

TEST_F(LifetimeTest, RandomChangesFromCallbacksKeepTheTreeConsistent) {
    Random rng(7);
    runScene();
    for (int frame = 0; frame < 600; ++frame) {
        director().getRunningScene()->scheduleOnce(
            "driver" + std::to_string(frame % 4), [this, &rng](float) { mutate(rng); }, 0);
        frames(1);
        expectConsistent(*director().getRunningScene());
        if (HasFailure()) return;
    }
    EXPECT_EQ(director().pendingReleases(), 0u);
}

}  // namespace
