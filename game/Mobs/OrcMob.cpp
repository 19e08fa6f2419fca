/*
 * Registers OrcMob as a component; no behaviour is added here.
 */
#include "game/Mobs/OrcMob.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(OrcMob)
