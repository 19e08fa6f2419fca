// NovaAttack: a pulse around the hero at every cooldown, mobs near or not. Every mob whose
// body reaches into `radiusAreaAttack` takes the blast damage (full at the centre, 60 % at the
// radius) and is slowed for good by `slowMultipliar`, again at every pulse. It keeps its range
// list like every launcher but never reads it.
#pragma once

#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/Combat/PlayerAttack.h"

class NovaAttack : public PlayerAttack {
public:
    float slowMultipliar = 1.0f;  // factor on a struck mob's speed; lowered by upgrades

    void Fields(engine::FieldVisitor& v) override;
    void ReserveForEnemies(std::size_t enemyColliders) override;  // the pulse's hits too

    void DoAction(engine::Transform* enemy) override;
    engine::Coroutine SkillHandler() override;

    // -- reading (state snapshot, tests)
    float pulseDamage() const { return damageAmount; }

private:
    engine::Ref<engine::ParticleSystem> nova;  // the pulse's effect; without it there is no pulse
    float damageAmount = 0.0f;                 // damage at the pulse's centre
    std::vector<engine::Collider*> _hits;      // the pulse's query results, kept for reuse
};
