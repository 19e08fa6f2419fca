/*
 * Registers SpiderMob as a component; no behaviour is added here.
 */
#include "game/Mobs/SpiderMob.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(SpiderMob)
