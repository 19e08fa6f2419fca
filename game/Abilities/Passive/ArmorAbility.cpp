/*
 * Adds a flat 5 armour per step, so three steps give 15.
 */
#include "game/Abilities/Passive/ArmorAbility.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(ArmorAbility)

void ArmorAbility::AddArmor() {
    if (PlayerController::I) PlayerController::I->armor += kArmorPerStep;
}
