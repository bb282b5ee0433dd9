/*
 * Restacks the node that runs the action, so a sequence can change its order midway.
 */
#include "Classes/ZorderChange.h"

#include "engine/scene/Node.h"

eng::Ptr<ZorderChange> ZorderChange::create(unsigned z) {
    return std::make_shared<ZorderChange>(z);
}

void ZorderChange::execute() {
    getTarget()->setLocalZOrder(static_cast<int>(z_));
}
