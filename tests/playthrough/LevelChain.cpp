#include "tests/playthrough/LevelChain.h"

#include "Classes/SettingPannel.h"
#include "tests/playthrough/Driver.h"

namespace play {

bool finished(const LevelCase& c) {
    if (Driver::runningLayer() == "levelscreen") return true;
    if (!c.cornerMenuExit || Driver::runningLayer() != c.layer) return false;
    const auto* menu = Driver::find<SettingPannel>();
    return menu && menu->isOpen();
}

}  // namespace play
