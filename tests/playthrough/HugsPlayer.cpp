#include "Classes/Hugs_view.h"
#include "tests/hugs/HugsRun.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

// Kisses count at most one every half second.
constexpr double kBetweenKisses = 0.5;

}  // namespace

// Strokes the baby up to standing, then kisses the face until the heart is full.
bool playHugs(Driver& d) {
    auto* level = Driver::level<Hugs_view>();
    if (!level) return false;
    // The stand-up picture blinks and rewinds by actions; a stroke waits for them.
    const bool pictureBusy = level->standUpPicture()->getNumberOfRunningActions() > 0;
    if (!level->isTouchEnabled() || level->isCompleted() || (!level->isStanding() && pictureBusy)) {
        d.wait(0.1);
        return true;
    }
    if (!level->isStanding()) {
        // Across the middle of the baby: on a landscape window it is narrow
        // in design points, and its sway carries a fixed point off its edge.
        eng::Vec2 at{Driver::inside(level->baby()).x, hugs_test::kStrokeStart.y};
        d.down(at);
        for (int i = 0; i < Hugs_view::kLastFrame; ++i) {
            at = at + hugs_test::kUp;
            d.move(at);
        }
        d.up(at);
        return true;
    }
    // The baby grows in before the face takes kisses.
    if (!level->baby()->isVisible()) {
        d.wait(0.2);
        return true;
    }
    d.tap(hugs_test::kKissPoint);
    d.wait(kBetweenKisses);
    return true;
}

}  // namespace play
