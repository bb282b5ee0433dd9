#include "Classes/Phase1_toddle_trail.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

// walkState() after a left step: the right footprint is next.
constexpr int kAfterLeft = 1;
// A footprint takes no tap for 0.5 s after a step.
constexpr double kBetweenSteps = 0.6;

}  // namespace

bool playWalking(Driver& d) {
    auto* level = Driver::level<Phase1_toddle_trail>();
    if (!level) return false;
    if (!level->isTouchEnabled()) {
        d.wait(0.1);
        return true;
    }
    d.tapOn(level->walkState() == kAfterLeft ? level->rightFootprint() : level->leftFootprint());
    d.wait(kBetweenSteps);
    return true;
}

}  // namespace play
