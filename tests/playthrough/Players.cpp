#include "tests/playthrough/Players.h"

#include <array>

namespace play {
namespace {

// Levels 2, 5 and 8 get theirs when they land.
constexpr std::array<Player, 11> kPlayers = {
    &playWalking, nullptr, &playCare,       &playDressUp, nullptr,      &playGift,
    &playHugs,    nullptr, &playSandCastle, &playBedtime, &playSwimming};

}  // namespace

Player playerFor(int level) {
    if (level < 1 || level > static_cast<int>(kPlayers.size())) return nullptr;
    return kPlayers[static_cast<std::size_t>(level - 1)];
}

bool playUntil(Driver& driver, Player player, const std::function<bool()>& done, double limit) {
    const double end = Driver::now() + limit;
    while (!done()) {
        if (Driver::now() > end || !player(driver)) return done();
    }
    return true;
}

}  // namespace play
