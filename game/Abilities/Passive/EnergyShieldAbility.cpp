/*
 * Activation switches on the object that carries the shield behaviour; the upgrades then change
 * that behaviour's fields directly.
 */
#include "game/Abilities/Passive/EnergyShieldAbility.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(EnergyShieldAbility)

void EnergyShieldAbility::Fields(engine::FieldVisitor& v) {
    AbilityBase::Fields(v);
    v.Field("energyShield", energyShield);
}

void EnergyShieldAbility::OnActivated() {
    if (energyShield) energyShield->gameObject()->SetActive(true);
}
