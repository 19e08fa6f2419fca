/*
 * Registers FireBallAbility as a component; its steps are inline in the header.
 */
#include "game/Abilities/Active/FireBallAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(FireBallAbility)
