#pragma once
// The monkey's probes, run after a burst with every finger up. Each returns
// what it found, as one line a finding; empty when the game holds.
//
//   completion: the running level's player finishes it from here within three
//               times its own time (a level that can no longer be finished is a
//               dead end, though the back key would still leave it);
//   invariants: scene dumps 1 s apart (and one half-way), after 1 s of
//   settling, show
//     carried:     no level layer still "carried" (a tool on a finger) in both
//                  while its touches are on (under a lock a lift cannot arrive:
//                  when it ends with no finger down, nothing may stay carried);
//     moving:      no visible node whose position, rotation or scale changes in
//                  each half-second while neither it nor an ancestor runs an
//                  action in any of the three dumps, nor hangs on a skeleton
//                  playing an animation (what eases home or celebrates does so by
//                  actions; a move that starts and ends between two dumps does
//                  not go on, so it is no moving world);
//     touches off: no layer whose touches have been off ("touchOff") for more
//                  than 10 s, unless a countdown is pending: the scene changes
//                  by itself within the next 20 s.
#include "engine/core/Trace.h"
#include "tests/playthrough/Driver.h"
#include "tests/playthrough/LevelChain.h"
#include "tests/playthrough/Players.h"

#include <string>
#include <vector>

namespace monkey {

inline constexpr double kProbeFactor = 3;
inline constexpr double kSettleSeconds = 1;
inline constexpr double kTouchesOffLimit = 10;
inline constexpr double kCountdownLimit = 20;

std::vector<std::string> completionProbe(play::Driver& driver, const play::LevelCase& level,
                                         play::Player player);

enum class Rule { Carried, Moving, TouchesOff };

struct Break {
    Rule rule;
    std::string what;
};

// The rules on dumps (app::dumpRunningScene()) taken 0.5 s apart with every
// finger up. A touches-off break still stands for a countdown (see below).
std::vector<Break> invariantBreaks(const eng::Json& before, const eng::Json& middle,
                                   const eng::Json& after);

// Settles, dumps three times 0.5 s apart and applies the rules; a touches-off
// break is dropped when the scene changes by itself within kCountdownLimit.
// Every finger must be up.
std::vector<std::string> invariantProbe(play::Driver& driver);

}  // namespace monkey
