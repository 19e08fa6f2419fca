/*
 * Registers TornadoAbility as a component; its empty activation is in the header.
 */
#include "game/Abilities/Active/TornadoAbility.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(TornadoAbility)
