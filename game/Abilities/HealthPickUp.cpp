/*
 * Supplies the arrival effect for the flight in CollectibleBase: a heal of healAmount, or nothing
 * without a player.
 */
#include "game/Abilities/HealthPickUp.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(HealthPickUp)

void HealthPickUp::Fields(engine::FieldVisitor& v) {
    CollectibleBase::Fields(v);
    v.Field("healAmount", healAmount);
}

void HealthPickUp::DoAction() {
    if (PlayerController::I) PlayerController::I->Heal(healAmount);
}
