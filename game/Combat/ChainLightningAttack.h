// ChainLightningAttack: launches a chain-lightning bolt (aimed like a single shot) that harms
// `hitCountMax` mobs in all, jumping from each to the nearest one it has not hit.
#pragma once

#include "game/Combat/PlayerAttack.h"

class ChainLightningAttack : public PlayerAttack {
public:
    int hitCountMax = 2;  // mobs one bolt hits in all; raised by upgrades

    void Fields(engine::FieldVisitor& v) override;
    void DoAction(engine::Transform* enemy) override;
};
