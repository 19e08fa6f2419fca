/*
 * Registers LightningAbility as a component; the header holds all its behaviour.
 */
#include "game/Abilities/Active/LightningAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(LightningAbility)
