// GravityBallAbility: takes the gravity-ball launcher; its steps cycle a 10 % stronger pull, 10 %
// more damage, one more projectile and a 10 % shorter cooldown.
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Combat/GravityBallAttack.h"

class GravityBallAbility : public DrivenAbility<GravityBallAttack> {
public:
    GravityBallAbility() : DrivenAbility("gravityBallAttack", "GravityBall") {}
};
