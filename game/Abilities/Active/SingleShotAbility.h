// SingleShotAbility: takes the single-shot launcher; its steps cycle one more projectile, 10 %
// more damage and a 10 % shorter cooldown (the percentages compound).
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Combat/SingleShotAttack.h"

class SingleShotAbility : public DrivenAbility<SingleShotAttack> {
public:
    SingleShotAbility() : DrivenAbility("singleShotAttack", "SingleShot") {}
};
