// LightningStrikeAttack: places a lightning strike on its target, which blasts every mob within
// `radiusAreaAttack` at once. A volley with no mob in range places nothing.
#pragma once

#include "game/Combat/PlayerAttack.h"

class LightningStrikeAttack : public PlayerAttack {
public:
    void Fields(engine::FieldVisitor& v) override;
    void DoAction(engine::Transform* enemy) override;
};
