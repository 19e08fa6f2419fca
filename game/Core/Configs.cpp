/*
 * Registers Configs as a scene component; its values are defined inline in the class.
 */
#include "game/Core/Configs.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(Configs)
