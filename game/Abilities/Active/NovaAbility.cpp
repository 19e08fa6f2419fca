/*
 * Registers NovaAbility as a component; its steps are inline in the header.
 */
#include "game/Abilities/Active/NovaAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(NovaAbility)
