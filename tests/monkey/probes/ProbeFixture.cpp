/*
 * Builds a scene around one layer whose reaction to a touch is picked at construction, so a test
 * can bring about one chosen state. scene() makes the layer, and init() turns touches on,
 * publishes the carried flag and adds the node that later scrolls or pulses. onTouchesBegan() then
 * sets off the chosen reaction.
 */
#include "tests/monkey/probes/ProbeFixture.h"

#include "Classes/LevelKit.h"
#include "Classes/levelscreen.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

namespace fixture {

eng::Ptr<eng::Scene> ProbeFixture::scene(Touch touch) {
    auto scene = eng::Scene::create();
    auto layer = std::make_shared<ProbeFixture>(touch);
    layer->init();
    scene->addChild(layer);
    return scene;
}

bool ProbeFixture::init() {
    setTouchEnabled(true);
    kit::showCarrying(this, [this] { return carrying_; });
    auto world = eng::Node::create();
    world->setContentSize({100, 100});
    world_ = world.get();
    addChild(world);
    return true;
}

void ProbeFixture::onTouchesBegan(const std::vector<eng::Touch*>&) {
    switch (touch_) {
        case Touch::Finishes:
            leave();
            break;
        case Touch::NeverFinishes:
            break;
        case Touch::TouchesOff:
            setTouchEnabled(false);
            break;
        case Touch::TouchesOffThenLeaves:
            setTouchEnabled(false);
            // 15 s outlasts the 10 s touches-off limit but ends within the 20 s countdown
            // allowance, so the probe has to wait and drop the break.
            scheduleOnce(&ProbeFixture::leave, 15);
            break;
        case Touch::KeepsCarried:
            carrying_ = true;
            break;
        case Touch::Scrolls:
            scheduleUpdate();
            break;
        case Touch::Animates:
            world_->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveBy::create(0.5f, {40, 0}), eng::MoveBy::create(0.5f, {-40, 0})})));
            break;
    }
}

void ProbeFixture::onTouchesEnded(const std::vector<eng::Touch*>&) {
    // The carried tool is forgotten here: the fault KeepsCarried shows.
}

// The position is set directly, with no action running: at 50 points/s the node shifts 25 points
// between two dumps, which the moving rule reports.
void ProbeFixture::update(float dt) {
    world_->setPositionX(world_->getPositionX() + 50 * dt);
}

void ProbeFixture::leave(float) {
    eng::director().replaceScene(levelscreen::scene());
}

bool tapTheMiddle(play::Driver& driver) {
    if (!play::Driver::level<ProbeFixture>()) return false;
    driver.tap({384, 512});
    driver.wait(0.5);
    return true;
}

}  // namespace fixture
