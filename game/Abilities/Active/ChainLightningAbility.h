// ChainLightningAbility: takes the chain-lightning launcher; its steps add a bounce, take a whole
// second off the cooldown, or multiply the damage by 1.2 (1.2, 1.44: compounding). The last
// entry (reached only with MaxLevel 9) takes a second off like the others, and says so.
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Combat/ChainLightningAttack.h"

class ChainLightningAbility : public DrivenAbility<ChainLightningAttack> {
public:
    ChainLightningAbility() : DrivenAbility("chainLightningAttack", "ChainLightning") {}
};
