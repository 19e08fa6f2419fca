/*
 * Registers GravityBallAbility as a component; the header holds all its behaviour.
 */
#include "game/Abilities/Active/GravityBallAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(GravityBallAbility)
