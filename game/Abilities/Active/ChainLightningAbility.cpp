/*
 * Registers ChainLightningAbility as a component; its behaviour is inline in the header.
 */
#include "game/Abilities/Active/ChainLightningAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(ChainLightningAbility)
