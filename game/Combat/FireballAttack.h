// FireballAttack: launches a fireball, a level shot at its target.
#pragma once

#include "game/Combat/PlayerAttack.h"

class FireballAttack : public PlayerAttack {
public:
    void DoAction(engine::Transform* enemy) override;
};
