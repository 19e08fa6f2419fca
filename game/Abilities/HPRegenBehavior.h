// HPRegenBehavior: every cooldown the regeneration effect plays and, below full health, the
// hero heals `regenAmount` hit points.
#pragma once

#include "engine/fx/ParticleSystem.h"
#include "game/Abilities/PassiveSkill.h"

class HPRegenBehavior : public PassiveSkill {
public:
    float regenAmount = 10.0f;  // hit points per action

    void Fields(engine::FieldVisitor& v) override;
    void DoAction() override;

private:
    engine::Ref<engine::ParticleSystem> hpRegenParticle;
};
