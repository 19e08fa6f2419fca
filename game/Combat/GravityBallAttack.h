// GravityBallAttack: launches a gravity ball, a level shot that pulls in and wears down every
// mob in its field and explodes at the end of its life.
#pragma once

#include "game/Combat/PlayerAttack.h"

class GravityBallAttack : public PlayerAttack {
public:
    float dragForceMultipliar = 1.0f;  // scales the ball's pull; raised by upgrades

    void Fields(engine::FieldVisitor& v) override;
    void DoAction(engine::Transform* enemy) override;
};
