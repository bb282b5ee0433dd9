/*
 * Keeps the players in level order, so level 1 is entry 0, and plays one move by move until a
 * condition holds.
 */
#include "tests/playthrough/Players.h"

#include <array>

namespace play {
namespace {

constexpr std::array<Player, 11> kPlayers = {
    &playWalking, &playBath, &playCare,       &playDressUp, &playFeeding, &playGift,
    &playHugs,    &playRoom, &playSandCastle, &playBedtime, &playSwimming};

}  // namespace

Player playerFor(int level) {
    if (level < 1 || level > static_cast<int>(kPlayers.size())) return nullptr;
    return kPlayers[static_cast<std::size_t>(level - 1)];
}

bool playUntil(Driver& driver, Player player, const std::function<bool()>& done, double limit) {
    const double end = Driver::now() + limit;
    while (!done()) {
        // done() is asked again because the player's last call may have met it.
        if (Driver::now() > end || !player(driver)) return done();
    }
    return true;
}

}  // namespace play
