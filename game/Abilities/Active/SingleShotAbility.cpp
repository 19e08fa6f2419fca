/*
 * Registers SingleShotAbility as a component; the header holds all its behaviour.
 */
#include "game/Abilities/Active/SingleShotAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(SingleShotAbility)
