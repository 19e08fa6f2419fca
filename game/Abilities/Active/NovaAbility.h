// NovaAbility: takes the nova launcher; its steps cycle 5 % more damage, a 5 % wider pulse, a 5 %
// shorter cooldown and a 5 % stronger slow (a smaller slowMultipliar slows struck mobs more).
#pragma once

#include "game/Abilities/DrivenAbility.h"
#include "game/Combat/NovaAttack.h"

class NovaAbility : public DrivenAbility<NovaAttack> {
public:
    NovaAbility() : DrivenAbility("novaAttack", "Nova") {}
};
