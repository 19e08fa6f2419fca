// EnergyShieldAbility: takes the energy shield (switches its timer on); its steps alternate a
// 5 % longer shield and a 5 % shorter cooldown.
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Abilities/EnergyShieldBehavior.h"

class EnergyShieldAbility : public DrivenAbility<EnergyShieldBehavior> {
public:
    EnergyShieldAbility() : DrivenAbility("energyShield", "EnergyShield") {}
};
