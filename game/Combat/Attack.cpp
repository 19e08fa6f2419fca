#include "game/Combat/Attack.h"

#include <glm/geometric.hpp>

#include "engine/audio/Sound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/Combat/CombatSounds.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Mobs/Mob.h"
#include "game/Track/EnemyCapacity.h"

Attack::Attack() {
    EnemyCapacity::Grew.Add(this, &Attack::ReserveForEnemies);
}

Attack::~Attack() {
    EnemyCapacity::Grew.Remove(this, &Attack::ReserveForEnemies);
}

void Attack::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("attackType", attackType);
    v.Field("targetType", targetType);
    v.Field("rb", rb);
    v.FieldAtLeast("damageAmount", damageAmount, 0.0f);
    v.FieldAtLeast("speed", speed, 0.0f);
    v.FieldAtLeast("lifeTime", lifeTime, 0.0f);
}

void Attack::OnEnable() {
    if (rb) {
        // A reused body may still carry its last flight's velocity, and the impulse would add to
        // it.
        rb->SetVelocity(glm::vec3(0.0f));
        rb->AddForce(transform()->forward() * speed, engine::ForceMode::Impulse);
    }
    _countDownTimer = lifeTime;
}

void Attack::Update() {
    _countDownTimer -= engine::Time::deltaTime();
    if (_countDownTimer <= 0.0f) gameObject()->SetActive(false);
}

void Attack::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != kEnemyLayer) return;
    if (targetType == TargetType::SingleTarget) {
        if (other.GetComponent<Mob>()) DoActionSingleTarget(other);
    } else {
        _struck = &other;
        DoActionArea();
        _struck = nullptr;
    }
    // Also after the object has just deactivated itself: from its last position.
    if (engine::Transform* shaken = ShakenPart(other))
        engine::Tweens::ShakePosition(shaken, 0.1f, 1.0f, 10, 90.0f, false, true);
    PlayParticles();
    engine::Sound::Play(CombatSounds::Hit(attackType));
}

void Attack::PlayParticles() {
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    engine::GameObject* effect = pools ? pools->GetPooledParticleObject(attackType) : nullptr;
    if (!effect) return;
    effect->transform()->SetPosition(transform()->position());
    effect->SetActive(true);
}

void Attack::DoActionSingleTarget(engine::Collider& coll) {
    Mob* mob = coll.GetComponent<Mob>();
    if (!mob) return;  // flies on
    mob->ApplyDamage(damageBonusMultipliar * damageAmount);
    gameObject()->SetActive(false);
}

void Attack::DoActionArea() {
    Blast(radiusExplosion);
    gameObject()->SetActive(false);
}

void Attack::OnDataLoaded() {
    ReserveForEnemies(EnemyCapacity::colliders);
}

void Attack::ReserveForEnemies(std::size_t enemyColliders) {
    _hits.reserve(enemyColliders);
}

const std::vector<engine::Collider*>& Attack::EnemiesWithin(float R) {
    engine::Physics::OverlapSphere(transform()->position(), R, _hits,
                                   engine::LayerMask::GetMask("Enemy"));
    return _hits;
}

engine::Transform* Attack::ShakenPart(engine::Collider& mobCollider) {
    engine::Transform* t = mobCollider.transform();
    if (engine::Transform* model = t->Find("Model")) return model;
    return mobCollider.GetComponent<engine::Rigidbody>() ? nullptr : t;
}

void Attack::Blast(float R) {
    if (!(R > 0.0f)) return;  // no blast without a radius (the falloff divides by it)
    const glm::vec3 centre = transform()->position();
    for (engine::Collider* hit : EnemiesWithin(R)) {
        const glm::vec3 to = hit->transform()->position() - centre;
        const float d = hit == _struck ? 0.0f : glm::length(glm::vec2(to.x, to.z));
        if (Mob* mob = hit->GetComponent<Mob>())
            mob->ApplyDamage(BlastDamage(damageBonusMultipliar, damageAmount, d, R));
    }
}
