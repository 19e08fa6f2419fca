/*
 * Turns a touch into damage and an impulse, then deactivates the shot, which frees it for its
 * pool.
 */
#include "game/Combat/SingleShotBehavior.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Mobs/Mob.h"

STORMLANE_COMPONENT(SingleShotBehavior)

void SingleShotBehavior::Fields(engine::FieldVisitor& v) {
    Attack::Fields(v);
    v.Field("pushbackForce", pushbackForce);
}

void SingleShotBehavior::DoActionSingleTarget(engine::Collider& coll) {
    Mob* mob = coll.GetComponent<Mob>();
    // Touching something without a Mob leaves the shot active.
    if (!mob) return;
    mob->ApplyDamage(damageBonusMultipliar * damageAmount);
    const glm::vec3 away = mob->transform()->position() - transform()->position();
    // A zero vector cannot be normalized, so at equal positions the push is skipped, but the
    // damage stands and the shot still ends.
    if (mob->rb && glm::dot(away, away) > 0.0f)
        mob->rb->AddForce(glm::normalize(away) * pushbackForce, engine::ForceMode::Impulse);
    gameObject()->SetActive(false);
}
