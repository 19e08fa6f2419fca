/*
 * Registers TreantMob as a component; no behaviour is added here.
 */
#include "game/Mobs/TreantMob.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(TreantMob)
