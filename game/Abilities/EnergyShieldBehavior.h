// EnergyShieldBehavior: every cooldown the hero is shielded (immune) for `duration` seconds
// of scaled time, with the shield effect playing. Each action runs its own routine; when
// `duration` is not shorter than the cooldown, the end of an earlier routine clears the shield
// while a later one is still waiting.
#pragma once

#include "engine/fx/ParticleSystem.h"
#include "game/Abilities/PassiveSkill.h"

class EnergyShieldBehavior : public PassiveSkill {
public:
    float duration = 2.0f;  // seconds the shield lasts

    void Fields(engine::FieldVisitor& v) override;
    void DoAction() override;

private:
    engine::Coroutine EnergyShieldHandler(float seconds);

    engine::Ref<engine::ParticleSystem> shieldObject;  // the visible shield
};
