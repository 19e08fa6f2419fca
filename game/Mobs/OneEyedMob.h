// OneEyedMob: the ranged kind. At the strike moment of its attack animation it goes back to
// idle and calls a meteor down five units ahead of the hero along the hero's facing; the
// meteor runs on its own pooled object, so it lands also after this mob has died. No reach
// test: the meteor hurts only a hero inside its blast when it lands.
#pragma once

#include "game/Mobs/Mob.h"

class OneEyedMob : public Mob {
public:
    static constexpr float kAimAhead = 5.0f;  // units ahead of the hero
    static constexpr float kAimLift = 0.1f;   // above the hero's height

    void Attack(engine::Transform* target) override;
    // The strike moment of the attack animation.
    void AttackHandler();

    // Where a meteor aimed at a target at `position` facing `forward` comes down.
    static glm::vec3 AimPoint(const glm::vec3& position, const glm::vec3& forward);

private:
    engine::Ref<engine::Transform> currentTarget;  // the target of the strike in progress
};
