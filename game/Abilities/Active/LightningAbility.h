// LightningAbility: takes the lightning-strike launcher; its steps cycle 5 % more damage, a 5 %
// wider blast, a 5 % shorter cooldown and one more strike. (The cooldown card says "-5%": the
// step multiplies the cooldown by 0.95, so the card tells what it does.)
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Combat/LightningStrikeAttack.h"

class LightningAbility : public DrivenAbility<LightningStrikeAttack> {
public:
    LightningAbility() : DrivenAbility("lightningStrikeAttack", "Lightning") {}
};
