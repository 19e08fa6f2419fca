#include "game/Bot/CardPreference.h"

#include "game/Abilities/AbilitySystem.h"
#include "game/Abilities/Active/ChainLightningAbility.h"
#include "game/Abilities/Active/FireBallAbility.h"
#include "game/Abilities/Active/GravityBallAbility.h"
#include "game/Abilities/Active/LightningAbility.h"
#include "game/Abilities/Active/NovaAbility.h"
#include "game/Abilities/Active/SingleShotAbility.h"
#include "game/Abilities/EvolutionAbility.h"
#include "game/Abilities/Passive/ArmorAbility.h"
#include "game/Abilities/Passive/CooldownReductionAbility.h"
#include "game/Abilities/Passive/EnergyShieldAbility.h"
#include "game/Abilities/Passive/HPRegenAbility.h"
#include "game/Abilities/Passive/ProjectileCountAbility.h"

namespace {

// 6 for the most wanted weapon down to 1; 0 for anything else.
int WeaponRank(const AbilityBase& a) {
    // The first cast that matches decides, so a type derived from another one in this list has to
    // be tested before it.
    if (dynamic_cast<const NovaAbility*>(&a)) return 6;
    if (dynamic_cast<const FireBallAbility*>(&a)) return 5;
    if (dynamic_cast<const ChainLightningAbility*>(&a)) return 4;
    if (dynamic_cast<const SingleShotAbility*>(&a)) return 3;
    if (dynamic_cast<const LightningAbility*>(&a)) return 2;
    if (dynamic_cast<const GravityBallAbility*>(&a)) return 1;
    return 0;
}

int PassiveRank(const AbilityBase& a) {
    if (dynamic_cast<const HPRegenAbility*>(&a)) return 5;
    if (dynamic_cast<const ArmorAbility*>(&a)) return 4;
    if (dynamic_cast<const ProjectileCountAbility*>(&a)) return 3;
    if (dynamic_cast<const CooldownReductionAbility*>(&a)) return 2;
    if (dynamic_cast<const EnergyShieldAbility*>(&a)) return 1;
    return 0;
}

// The run's first weapon, the one the bot builds up; null before any is taken.
const AbilityBase* MainWeapon() {
    const AbilitySystem* system = AbilitySystem::I;
    if (!system || system->lsSelectedActiveAbilities.empty()) return nullptr;
    return system->lsSelectedActiveAbilities.front().Get();
}

// The passive ability the main weapon's evolution needs; null without one.
const AbilityBase* MainPartner(const AbilityBase* main) {
    if (!main || !AbilitySystem::I) return nullptr;
    for (const auto& e : AbilitySystem::I->lsEvolutions)
        if (e && e->weapon.Get() == main) return e->partner.Get();
    return nullptr;
}

int HeldWeapons() {
    return AbilitySystem::I ? int(AbilitySystem::I->lsSelectedActiveAbilities.size()) : 0;
}

}  // namespace

int CardPreference::Score(const AbilityBase& ability) {
    if (dynamic_cast<const EvolutionAbility*>(&ability)) return 100;
    const AbilityBase* main = MainWeapon();
    if (ability.isAnActiveAbility) {
        const int weapon = WeaponRank(ability);
        if (ability.level == 0) return HeldWeapons() < kWeaponsWanted ? 60 + weapon : 10 + weapon;
        return &ability == main ? 50 : 20 + weapon;
    }
    if (&ability == MainPartner(main)) return 45;
    return 30 + PassiveRank(ability);
}
