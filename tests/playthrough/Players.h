#pragma once
// One player a level: a policy that reads the running level (its nodes, boxes
// and state) and makes the move that fits now, so it copes with random
// choices, with art sizes and with a level another player left half-way.
#include "tests/playthrough/Driver.h"

#include <functional>

namespace play {

// One decision on the running level: the input that fits, or a little time
// passing. False when the running scene is not the player's level.
using Player = bool (*)(Driver&);

// The player of level 1..11; null for a level that has none yet.
Player playerFor(int level);

// Acts with `player` until `done` holds. False when the level went away or
// `limit` seconds of game time passed first.
bool playUntil(Driver& driver, Player player, const std::function<bool()>& done, double limit);

// The players, one a level.
bool playWalking(Driver& d);
bool playBath(Driver& d);
bool playCare(Driver& d);
bool playDressUp(Driver& d);
bool playFeeding(Driver& d);
bool playGift(Driver& d);
bool playHugs(Driver& d);
bool playRoom(Driver& d);
bool playSandCastle(Driver& d);
bool playBedtime(Driver& d);
bool playSwimming(Driver& d);

}  // namespace play
