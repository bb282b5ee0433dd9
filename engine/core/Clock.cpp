/*
 * Holds the single clock, built on first use at time zero.
 */
#include "engine/core/Clock.h"

namespace eng {

Clock& clock() {
    static Clock instance;
    return instance;
}

}  // namespace eng
