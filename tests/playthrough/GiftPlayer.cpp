#include "Classes/LevelKit.h"
#include "Classes/gift_view.h"
#include "tests/gift/GiftRun.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

using Drag = gift_view::Drag;

// Design canvas: a packet whose centre lies outside has not come in yet.
bool onCanvas(eng::Vec2 p) {
    return p.x > 0 && p.x < 768 && p.y > 0 && p.y < 1024;
}

// The first packet still to give that the child can see.
eng::Sprite* nextPacket(const gift_view& level) {
    for (int g = 1; g <= gift_view::kGiftCount; ++g) {
        eng::Sprite* p = level.packet(g);
        if (p && !kit::isParked(p) && p->isVisible() && onCanvas(Driver::inside(p))) return p;
    }
    return nullptr;
}

}  // namespace

// Carries a packet onto the baby, then taps its box open.
bool playGift(Driver& d) {
    auto* level = Driver::level<gift_view>();
    if (!level) return false;
    if (level->unwrapping()) {
        d.tapOn(level->box(level->chosenGift()));
        d.wait(0.3);
        return true;
    }
    eng::Sprite* packet = nextPacket(*level);
    if (level->touchBlocked() || level->dragState() != Drag::Ready || !packet) {
        d.wait(0.1);
        return true;
    }
    d.down(Driver::inside(packet));
    d.move(gift_test::at::kOnBaby);
    d.up(gift_test::at::kOnBaby);
    return true;
}

}  // namespace play
