#include "Classes/BathBoneSprites.h"
#include "Classes/Bath_View.h"
#include "Classes/BoneSprite.h"
#include "engine/director/DesignCanvas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/bath/BathPoints.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

using namespace bath_points;

// Where the shower head hangs, to pick it up.
constexpr eng::Vec2 kShowerHead{120, 500};

bool touchesOn() {
    const auto* level = Driver::level<Bath_View>();
    return level && level->isTouchEnabled();
}

// Moves back and forth a few units around `at`, one move a frame.
void rub(Driver& d, eng::Vec2 at, int times) {
    for (int i = 0; i < times; ++i) d.move({at.x + static_cast<float>(i % 2) * 3, at.y});
}

// A stroke: down on `from`, `times` rubs at `at`, lifted, touches back on.
void stroke(Driver& d, eng::Vec2 from, eng::Vec2 at, int times) {
    d.down(from);
    rub(d, at, times);
    d.up(at);
    d.waitUntil(touchesOn, 10);
}

// Where a bone sprite on the baby shows, in design points.
eng::Vec2 shownAt(const Bath_View& level, const eng::Node* boneSprite) {
    const eng::Vec2 p = level.baby()->convertToWorldSpace(boneSprite->getPosition());
    return {p.x / eng::fx(), p.y / eng::fy()};
}

void soapAll(Driver& d, const Bath_View& level) {
    d.down(Driver::inside(level.layout().soap));
    for (int i = 0; i < BathBoneSprites::kSoapBubbles && level.grabs().soap == 1; ++i) {
        // Just right of and below the bubble: the reach lies above and left of the finger.
        const eng::Vec2 at = shownAt(level, level.boneSprites().soapBubble(i));
        d.move({at.x + 4, at.y - 4});
    }
    d.up({0, 0});
    d.waitUntil(touchesOn, 10);
}

void dryFace(Driver& d, const Bath_View& level) {
    if (!level.towelEnabled()) {
        stroke(d, kShowerHead, kShowerOnFace, 21);
        d.waitUntil([&] { return level.towelEnabled(); }, 3);
    }
    const eng::Vec2 drops = shownAt(level, level.boneSprites().faceDrops());
    stroke(d, Driver::inside(level.layout().towel), {drops.x, drops.y - kTowelLift}, 151);
}

bool bodyRinsed(const Bath_View::Marks& m) {
    return m.leftBodyRinsed && m.rightBodyRinsed;
}

// Soap bubbles still on the baby, for the shower to rinse.
bool soapShows(const Bath_View& level) {
    for (const BoneSprite* bubble : level.boneSprites().soapBubbles()) {
        if (bubble->isVisible() && bubble->getOpacity() > 0) return true;
    }
    return false;
}

}  // namespace

// One unfinished task a turn, in an order the gates allow: water, colour, legs,
// soap and its rinse, shampoo and its rinse, then the towel.
bool playBath(Driver& d) {
    auto* level = Driver::level<Bath_View>();
    if (!level) return false;
    if (!level->isTouchEnabled()) {
        d.wait(0.1);
        return true;
    }
    const Bath_View::Marks& m = level->marks();
    const BathLayout& at = level->layout();
    if (!m.waterUsed) {
        for (int tap = 0; tap < 2; ++tap) {
            d.tapOn(at.coldTap);
            d.waitUntil(touchesOn, 10);
        }
    } else if (!m.pinkDone) {
        stroke(d, Driver::inside(at.pink), kOverTub, 120);
    } else if (!m.leftLegScrubbed || !m.rightLegScrubbed) {
        d.down(Driver::inside(at.sponge));
        rub(d, kSpongeOnLeft, 35);
        rub(d, kSpongeOnRight, 35);
        d.up(kSpongeOnRight);
        d.waitUntil(touchesOn, 10);
    } else if (!m.soapApplied || (!bodyRinsed(m) && !soapShows(*level))) {
        // Again after a rinse that another hand ran before the body dirt had soap.
        soapAll(d, *level);
    } else if (!m.soapRinsed || !bodyRinsed(m)) {
        stroke(d, kShowerHead, kShowerOnBody, 50);
    } else if (!m.shampooPlaced) {
        stroke(d, Driver::inside(at.shampoo), kShampooOverHead, 1);
        d.wait(3.1);  // placing locks touches for 3 s
    } else if (!m.shampooRinsed) {
        const eng::Vec2 onHair = Driver::inside(at.headRubZone);
        stroke(d, onHair, onHair, 50);
        // The rinse tests the head where the move before left it: one move more.
        stroke(d, kShowerHead, kShowerOnHair, 101);
    } else {
        dryFace(d, *level);
    }
    return true;
}

}  // namespace play
