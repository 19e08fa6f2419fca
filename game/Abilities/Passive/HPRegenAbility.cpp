/*
 * Registers the ability as a component; its behaviour comes from DrivenAbility.
 */
#include "game/Abilities/Passive/HPRegenAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(HPRegenAbility)
