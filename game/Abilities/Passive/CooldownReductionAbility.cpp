/*
 * Shortens cooldowns by a compounding factor: two steps take 10 seconds to 9.5, then 9.025.
 */
#include "game/Abilities/Passive/CooldownReductionAbility.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Abilities/PassiveSkill.h"
#include "game/Combat/PlayerAttack.h"

STORMLANE_COMPONENT(CooldownReductionAbility)

void CooldownReductionAbility::Fields(engine::FieldVisitor& v) {
    AbilityBase::Fields(v);
    v.Field("lsActiveAttacks", lsActiveAttacks);
    v.Field("lsPassiveSkills", lsPassiveSkills);
}

void CooldownReductionAbility::ReduceCooldowns(float decreasePerCent) {
    // Empty references are skipped; an entry listed twice would be shortened twice in one step.
    for (const auto& attack : lsActiveAttacks)
        if (attack) attack->cooldown *= decreasePerCent;
    for (const auto& skill : lsPassiveSkills)
        if (skill) skill->cooldown *= decreasePerCent;
}
