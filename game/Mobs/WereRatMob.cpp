/*
 * Registers WereRatMob as a component; no behaviour is added here.
 */
#include "game/Mobs/WereRatMob.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(WereRatMob)
