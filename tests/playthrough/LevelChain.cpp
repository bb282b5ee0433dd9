/*
 * Judges from the level table, the player lookup and the running scene whether a level can be
 * played and whether it is over.
 */
#include "tests/playthrough/LevelChain.h"

#include "Classes/LevelTable.h"
#include "Classes/SettingPannel.h"
#include "tests/playthrough/Driver.h"
#include "tests/playthrough/Players.h"

namespace play {

bool playable(const LevelCase& c) {
    return levelRow(c.level)->scene && playerFor(c.level);
}

bool finished(const LevelCase& c) {
    if (Driver::runningLayer() == "levelscreen") return true;
    // An open fan counts only while the level's own layer runs.
    if (!c.cornerMenuExit || Driver::runningLayer() != c.layer) return false;
    const auto* menu = Driver::find<SettingPannel>();
    return menu && menu->isOpen();
}

}  // namespace play
