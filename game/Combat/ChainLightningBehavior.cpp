#include "game/Combat/ChainLightningBehavior.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Mobs/Mob.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

using Orvel::Extentions::Vector::VectorExtentions;

STORMLANE_COMPONENT(ChainLightningBehavior)

void ChainLightningBehavior::Fields(engine::FieldVisitor& v) {
    Attack::Fields(v);
    v.Field("hitCountMax", hitCountMax);
}

void ChainLightningBehavior::ReserveForEnemies(std::size_t enemyColliders) {
    Attack::ReserveForEnemies(enemyColliders);
    lsMobHit.reserve(enemyColliders);  // each one hit once
}

void ChainLightningBehavior::OnDisable() {
    lsMobHit.clear();
    _hitCountTemp = 0;
}

bool ChainLightningBehavior::AlreadyHit(const engine::Collider* coll) const {
    return std::find(lsMobHit.begin(), lsMobHit.end(), coll) != lsMobHit.end();
}

void ChainLightningBehavior::DoActionSingleTarget(engine::Collider& coll) {
    if (AlreadyHit(&coll)) return;  // passes through
    if (Mob* mob = coll.GetComponent<Mob>()) mob->ApplyDamage(damageBonusMultipliar * damageAmount);
    lsMobHit.emplace_back(&coll);
    ++_hitCountTemp;
    if (_hitCountTemp < hitCountMax) {
        if (engine::Collider* next = NextTarget()) {
            engine::Transform* self = transform();
            const glm::vec3 pos = self->position();
            const glm::vec3 aim = VectorExtentions::WithY(next->transform()->position(), pos.y);
            if (rb) rb->SetVelocity(glm::vec3(0.0f));
            if (glm::dot(aim - pos, aim - pos) > 0.0f)
                self->SetRotation(engine::Transform::LookRotation(aim - pos));
            if (rb) rb->AddForce(self->forward() * speed, engine::ForceMode::Impulse);
            _countDownTimer = lifeTime;
            return;
        }
    }
    gameObject()->SetActive(false);
}

engine::Collider* ChainLightningBehavior::NextTarget() {
    // One pass for the nearest: the first in the query's order among those at the least
    // distance, as a stable nearest-first sort would put it (a dense crowd puts hundreds of
    // mobs within the jump radius). Only a nearer one is checked against the mobs hit.
    const glm::vec3 pos = transform()->position();
    engine::Collider* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::Collider* c : EnemiesWithin(kJumpRadius)) {
        const float d = glm::distance(pos, c->transform()->position());
        if ((!nearest || d < nearestDistance) && !AlreadyHit(c)) {
            nearest = c;
            nearestDistance = d;
        }
    }
    return nearest;
}
