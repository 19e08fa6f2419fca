/*
 * Replaces the aimed volley of PlayerAttack with an untargeted pulse. The coroutine, started by
 * the base class on enabling, counts the cooldown down frame by frame and calls DoAction with no
 * target; one sphere query then finds the mobs to hurt and slow. The range list and its sorting
 * play no part.
 */
#include "game/Combat/NovaAttack.h"

#include <glm/geometric.hpp>

#include "engine/audio/Sound.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/Combat/Attack.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobMovement.h"

STORMLANE_COMPONENT(NovaAttack)

void NovaAttack::Fields(engine::FieldVisitor& v) {
    PlayerAttack::Fields(v);
    v.Field("nova", nova);
    v.FieldAtLeast("damageAmount", damageAmount, 0.0f);
    v.Field("slowMultipliar", slowMultipliar);
    // Written as a negated test so that NaN is refused along with zero and negative radii.
    if (v.reading() && !(radiusAreaAttack > 0.0f))
        v.Reject("radiusAreaAttack", "expected a pulse radius above 0");
}

void NovaAttack::ReserveForEnemies(std::size_t enemyColliders) {
    PlayerAttack::ReserveForEnemies(enemyColliders);
    _hits.reserve(enemyColliders);
}

engine::Coroutine NovaAttack::SkillHandler() {
    while (true) {
        co_await engine::NextFrame();
        CountDown();
        if (_countDownTimer <= 0.0f) {
            ++_shotsFired;
            DoAction(nullptr);
            _countDownTimer = cooldown;
        }
    }
}

void NovaAttack::DoAction(engine::Transform* /*enemy*/) {
    if (!nova) return;
    nova->Play();
    engine::Sound::Play("nova");
    const float R = radiusAreaAttack;
    const glm::vec3 centre = transform()->position();
    engine::Physics::OverlapSphere(centre, R, _hits, engine::LayerMask::GetMask("Enemy"));
    for (engine::Collider* hit : _hits) {
        const float d = glm::distance(centre, hit->transform()->position());
        if (Mob* mob = hit->GetComponent<Mob>())
            mob->ApplyDamage(Attack::BlastDamage(damageBonusMultipliar, damageAmount, d, R));
        // The factor multiplies the current speed, so pulses compound: at 0.8, a speed of 5
        // becomes 4, then 3.2.
        if (MobMovement* movement = hit->GetComponent<MobMovement>())
            movement->speed *= slowMultipliar;
    }
}
