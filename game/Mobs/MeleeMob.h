// MeleeMob: the strike the four melee kinds share. A strike begins with the attack animation;
// its effect comes at the animation's strike moment (AttackHandler, an animation event), and
// hits only a hero still nearer than the striking distance plus 0.2 at that moment. A strike
// whose animation is cut short does nothing.
#pragma once

#include "game/Mobs/Mob.h"

class MeleeMob : public Mob {
public:
    static constexpr float kReachBeyondStop = 0.2f;

    void Attack(engine::Transform* target) override;
    // The strike moment of the attack animation.
    void AttackHandler();
    // Straight-line distance from the mob to the strike's target (0 without one).
    float GetDistance() const;

private:
    engine::Ref<engine::Transform> currentTarget;  // the target of the strike in progress
};
