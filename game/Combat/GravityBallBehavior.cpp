/*
 * Keeps a list of the mobs inside the trigger. Trigger events add and remove entries, FixedUpdate
 * pulls and wears down the mobs listed, and Update counts the life down until Explode hits them
 * one last time. OnEnable takes the field's radius from the collider, and both the falloff and the
 * blast measure distance against it. Explode ends by deactivating the object, and OnDisable
 * empties the list for the next shot.
 */
#include "game/Combat/GravityBallBehavior.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/Sound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Combat/CombatSounds.h"
#include "game/Mobs/Mob.h"

STORMLANE_COMPONENT(GravityBallBehavior)

void GravityBallBehavior::Fields(engine::FieldVisitor& v) {
    Attack::Fields(v);
    v.Field("dragForce", dragForce);
    v.Field("explosiveForce", explosiveForce);
    v.Field("sphereCollider", sphereCollider);
    v.Field("dragDamageAmountPerSecond", dragDamageAmountPerSecond);
}

void GravityBallBehavior::ReserveForEnemies(std::size_t enemyColliders) {
    Attack::ReserveForEnemies(enemyColliders);
    // Room for the given number of colliders is set aside up front, so entries added in flight
    // need no reallocation up to that count.
    mobsInsideGravityEffect.reserve(enemyColliders);
}

void GravityBallBehavior::OnEnable() {
    Attack::OnEnable();
    if (sphereCollider) radiusExplosion = sphereCollider->radius();
}

void GravityBallBehavior::OnDisable() {
    mobsInsideGravityEffect.clear();
}

void GravityBallBehavior::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() == kEnemyLayer)
        mobsInsideGravityEffect.emplace_back(other.GetComponent<Mob>());
}

void GravityBallBehavior::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != kEnemyLayer) return;
    auto it = std::find(mobsInsideGravityEffect.begin(), mobsInsideGravityEffect.end(),
                        other.GetComponent<Mob>());
    // Only the first matching entry goes, and a mob that is not listed is passed over.
    if (it != mobsInsideGravityEffect.end()) mobsInsideGravityEffect.erase(it);
}

void GravityBallBehavior::FixedUpdate() {
    const float t = engine::Time::fixedDeltaTime();
    const glm::vec3 ball = transform()->position();
    for (const engine::Ref<Mob>& ref : mobsInsideGravityEffect) {
        Mob* mob = ref.Get();
        // An entry whose reference gives null is skipped but stays in the list until the ball is
        // disabled.
        if (!mob) continue;
        const glm::vec3 toBall = ball - mob->transform()->position();
        const float d = glm::length(toBall);
        // At the exact centre d is 0 and the division would give NaN. The zero direction cancels
        // the pull there, while the wear below still applies in full.
        const glm::vec3 u = d > 0.0f ? toBall / d : glm::vec3(0.0f);
        // The pull falls off in a straight line: a dragForce of 5 gives 4 halfway out and 3 at the
        // field's edge.
        const float pull = FindValueAccordingToDistance(dragForce, d, kBorderLoss);
        if (mob->rb)
            mob->rb->AddForce(u * pull * dragForceMultipliar * t, engine::ForceMode::Force);
        // The rate is per second, so it is scaled by the step: 10 per second at the centre, with a
        // step of 0.02 s and a bonus of 1, takes 0.2.
        mob->ApplyDamage(t * damageBonusMultipliar *
                         FindValueAccordingToDistance(dragDamageAmountPerSecond, d, kBorderLoss));
    }
}

void GravityBallBehavior::Update() {
    _countDownTimer -= engine::Time::deltaTime();
    if (_countDownTimer <= 0.0f) Explode();
    // Straight on at ten times the speed, also in the frame of the explosion.
    if (rb) rb->SetVelocity(transform()->forward() * speed * kFlightSpeedFactor);
}

void GravityBallBehavior::Explode() {
    const glm::vec3 ball = transform()->position();
    const float R = radiusExplosion;
    for (const engine::Ref<Mob>& ref : mobsInsideGravityEffect) {
        Mob* mob = ref.Get();
        if (!mob) continue;
        if (mob->rb)
            mob->rb->AddExplosionForce(explosiveForce, ball, kExplosionReach * R, 0.0f,
                                       engine::ForceMode::Force);
        const float d = glm::distance(ball, mob->transform()->position());
        mob->ApplyDamage(BlastDamage(damageBonusMultipliar, damageAmount, d, R));
    }
    PlayParticles();
    engine::Sound::Play(CombatSounds::Hit(attackType));
    // Deactivating comes last because OnDisable clears the list that the loop above walks through.
    gameObject()->SetActive(false);
}
