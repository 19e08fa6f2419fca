/*
 * Runs a meteor strike as one coroutine on a reusable object. OnEnable resets the parts through
 * Rest, StartRoutine launches MeteorHandler at a position, and the handler waits through each
 * phase, calls Impact at the landing and finally deactivates the object. Enabling must come before
 * StartRoutine, since Rest would wipe the look of a strike already under way.
 */
#include "game/Combat/MeteorAttack.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/view/SpriteRenderer.h"
#include "game/Core/CameraController.h"
#include "game/Player/PlayerController.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

using Orvel::Extentions::Vector::VectorExtentions;

STORMLANE_COMPONENT(MeteorAttack)

void MeteorAttack::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("circleIndicator", circleIndicator);
    v.Field("core", core);
    v.Field("impact", impact);
    v.Field("decal", decal);
    v.Field("damage", damage);
}

void MeteorAttack::OnEnable() {
    Rest();
}

// Undoes what the last strike left behind: a filled circle that is switched off, a rock at ground
// height and a visible scorch mark. Each part may be missing.
void MeteorAttack::Rest() {
    if (circleIndicator)
        if (auto* sprite = circleIndicator->GetComponent<engine::SpriteRenderer>())
            sprite->color.a = 0.0f;
    if (core)
        core->transform()->SetPosition(
            VectorExtentions::WithY(core->transform()->position(), kRockHeight));
    if (circleIndicator) circleIndicator->SetActive(true);
    if (core) core->SetActive(false);
    if (impact) impact->SetActive(false);
    if (decal) decal->SetActive(false);
}

void MeteorAttack::StartRoutine(glm::vec3 pos) {
    StartCoroutine(MeteorHandler(pos));
}

engine::Coroutine MeteorAttack::MeteorHandler(glm::vec3 pos) {
    transform()->SetPosition(pos);
    auto* sprite =
        circleIndicator ? circleIndicator->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Without a sprite a plain wait of the same length stands in for the fade, so the landing
    // still comes about 2.0 + 0.5 = 2.5 s after the start.
    if (sprite)
        co_await engine::Tweens::Fade(sprite, kFillAlpha, kFillTime)
            .SetEase(engine::Ease::InQuad)
            .WaitForCompletion();
    else
        co_await engine::WaitForSeconds(kFillTime);
    if (core) {
        core->SetActive(true);
        co_await engine::Tweens::MoveY(core->transform(), kGroundHeight, kFallTime)
            .SetEase(engine::Ease::Linear)
            .WaitForCompletion();
        core->SetActive(false);
    } else {
        co_await engine::WaitForSeconds(kFallTime);
    }
    // The hit is settled at the moment of landing; a hero who walks in while the effect shows is
    // not hurt.
    Impact();
    if (impact) impact->SetActive(true);
    co_await engine::WaitForSeconds(kImpactTime);
    if (circleIndicator) circleIndicator->SetActive(false);
    if (decal) decal->SetActive(true);
    co_await engine::WaitForSeconds(kScorchTime);
    // The whole strike has then taken about 2.0 + 0.5 + 0.5 + 2.0 = 5 s.
    gameObject()->SetActive(false);
}

void MeteorAttack::Impact() {
    const glm::vec3 centre = transform()->position();
    engine::Physics::OverlapSphere(centre, kBlastRadius, _hits,
                                   engine::LayerMask::GetMask("Player"));
    // The query only tells whether something on the Player layer is in reach. Damage then goes to
    // the hero once, however many colliders were found.
    if (_hits.empty()) return;
    ++_hitsLanded;
    if (PlayerController* hero = PlayerController::I) {
        hero->ReceiveDamage(damage);
        hero->SplashBlood(transform());
    }
    engine::Collider* first = _hits.front();
    if (auto* body = first->gameObject()->GetComponent<engine::Rigidbody>()) {
        const glm::vec3 away = first->transform()->position() - centre;
        // A collider exactly at the centre gives no direction, and normalizing a zero vector would
        // yield NaN, so the push is left out while the damage stands.
        if (glm::length(away) > 0.0f)
            body->AddForce(glm::normalize(away) * kKnockBack, engine::ForceMode::Impulse);
    }
    if (CameraController::I) CameraController::I->ShakeCamera();
}
