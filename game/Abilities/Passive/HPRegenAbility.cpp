/*
 * Activation switches on the object that carries the linked regeneration behaviour; without a link
 * it does nothing.
 */
#include "game/Abilities/Passive/HPRegenAbility.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(HPRegenAbility)

void HPRegenAbility::Fields(engine::FieldVisitor& v) {
    AbilityBase::Fields(v);
    v.Field("hpRegen", hpRegen);
}

void HPRegenAbility::OnActivated() {
    if (hpRegen) hpRegen->gameObject()->SetActive(true);
}
