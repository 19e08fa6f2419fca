// SingleShotBehavior: a single shot. It harms the first mob it touches, knocks it back away
// from the shot and is gone.
#pragma once

#include "game/Combat/Attack.h"

class SingleShotBehavior : public Attack {
public:
    void Fields(engine::FieldVisitor& v) override;
    void DoActionSingleTarget(engine::Collider& coll) override;

private:
    float pushbackForce = 5.0f;  // the knock-back impulse
};
