// HPRegenAbility: takes the regeneration (switches its timer on); its steps alternate 5 % more
// hit points per heal and a 10 % shorter cooldown.
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Abilities/HPRegenBehavior.h"

class HPRegenAbility : public DrivenAbility<HPRegenBehavior> {
public:
    HPRegenAbility() : DrivenAbility("hpRegen", "HPRegen") {}
};
