/*
 * Gates a one-time evolution on the levels of two other abilities and, when taken, runs its own
 * list of changes through ApplyChange on the weapon's launcher.
 */
#include "game/Abilities/EvolutionAbility.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Abilities/AbilitySystem.h"
#include "game/Combat/PlayerAttack.h"

STORMLANE_COMPONENT(EvolutionAbility)

void EvolutionAbility::Fields(engine::FieldVisitor& v) {
    AbilityBase::Fields(v);
    v.Field("weapon", weapon);
    v.Field("partner", partner);
    v.Field("changes", changes);
}

void EvolutionAbility::Start() {
    AbilityBase::Start();
    MaxLevel = 1;
}

bool EvolutionAbility::Ready() const {
    // Without the test for a level above 0, an untaken weapon whose MaxLevel is 0 would pass.
    return level < 1 && weapon && partner && weapon->level > 0 &&
           weapon->level >= weapon->MaxLevel && partner->level > 0;
}

void EvolutionAbility::Action0() {
    if (!weapon) return;
    // List order matters: on 1, adding 1 and then multiplying by 1.2 gives 2.4, the reverse 2.2.
    if (auto* launcher = weapon->gameObject()->GetComponentInChildren<PlayerAttack>(true))
        for (const StatChange& change : changes) ApplyChange(*launcher, change);
    if (AbilitySystem::I) AbilitySystem::I->ShowIconInSlotOf(*weapon, icon);
}
