/*
 * Adds one projectile to each linked launcher in the list, skipping empty links; a launcher listed
 * twice would gain two per step.
 */
#include "game/Abilities/Passive/ProjectileCountAbility.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Combat/PlayerAttack.h"

STORMLANE_COMPONENT(ProjectileCountAbility)

void ProjectileCountAbility::Fields(engine::FieldVisitor& v) {
    AbilityBase::Fields(v);
    v.Field("lsActiveSkills", lsActiveSkills);
}

void ProjectileCountAbility::IncreaseProjectileCount() {
    for (const auto& attack : lsActiveSkills)
        if (attack) attack->projectileCount += 1;
}
