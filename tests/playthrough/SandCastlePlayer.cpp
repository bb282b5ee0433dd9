#include "Classes/sand_castle.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/Players.h"
#include "tests/sandcastle/SandRun.h"

namespace play {
namespace {

using sand_test::SandRun;

void carry(Driver& d, const eng::Node* from, eng::Vec2 to) {
    d.down(Driver::inside(from));
    d.move(to);
    d.up(to);
}

// The second scoop waits for the hint that brings the shovel home.
bool shovelHome(const sand_castle& level) {
    return harness::LevelRunBase::designPosition(level.shovel()).y > 470;
}

}  // namespace

// Each step of a castle waits for one move: dig, carry, pour, turn the pot
// over and lift it, drag the heap, tap it twice, then grow it three times.
bool playSandCastle(Driver& d) {
    auto* level = Driver::level<sand_castle>();
    if (!level) return false;
    eng::Sprite* pot = level->pot(level->castle());
    const int growing = level->castle() == 1 ? 13 : 14;
    switch (level->step()) {
        case 1:
            if (shovelHome(*level)) {
                d.tapOn(level->shovel());
                return true;
            }
            break;
        case 2:
            carry(d, level->shovel(), SandRun::kShovelOnTarget);
            return true;
        case 4:
            d.tapOn(level->shovel());
            return true;
        case 5:
        case 50:
            d.tapOn(pot);
            return true;
        case 7:
            carry(d, pot, SandRun::kPotOnTarget);
            return true;
        case 10:
        case 12:
            d.tapOn(level->marker());
            return true;
        default:
            if (level->step() == growing) {
                d.tapOn(pot);
                return true;
            }
    }
    d.wait(0.1);
    return true;
}

}  // namespace play
