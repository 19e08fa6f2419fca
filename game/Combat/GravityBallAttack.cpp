/*
 * Hands the launcher's damage and pull factors to a projectile before activating it, so both are
 * in place when the ball's OnEnable runs.
 */
#include "game/Combat/GravityBallAttack.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Combat/GravityBallBehavior.h"

STORMLANE_COMPONENT(GravityBallAttack)

void GravityBallAttack::Fields(engine::FieldVisitor& v) {
    PlayerAttack::Fields(v);
    v.Field("dragForceMultipliar", dragForceMultipliar);
}

void GravityBallAttack::DoAction(engine::Transform* enemy) {
    engine::GameObject* obj = PlaceProjectile(enemy, false);
    if (!obj) return;
    // Both factors are written again at each shot, so upgrades count from the next ball on.
    if (auto* ball = obj->GetComponent<GravityBallBehavior>()) {
        ball->damageBonusMultipliar = damageBonusMultipliar;
        ball->dragForceMultipliar = dragForceMultipliar;
    }
    obj->SetActive(true);
}
