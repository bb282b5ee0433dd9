#include "Classes/swim_view.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

// The stroke's first move: a short slide to the right of the press.
constexpr float kSlide = 3;
// A stroke held this long scrolls a third of a crossing.
constexpr double kStroke = 5;

}  // namespace

// Slides the baby in, then holds strokes: the far wall turns it, the start wall ends.
bool playSwimming(Driver& d) {
    auto* level = Driver::level<swim_view>();
    if (!level) return false;
    if (!level->isTouchEnabled()) {
        d.wait(0.1);
        return true;
    }
    const eng::Vec2 at = Driver::inside(level->baby());
    if (!level->inWater()) {
        d.tap(at);
        d.wait(2);
        return true;
    }
    d.down(at);
    d.move({at.x + kSlide, at.y});
    d.wait(kStroke);
    d.up({at.x + kSlide, at.y});
    d.wait(0.2);
    return true;
}

}  // namespace play
