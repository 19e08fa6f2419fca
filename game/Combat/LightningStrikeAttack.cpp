/*
 * Takes a strike from the pool, moves it onto the target, sets its damage bonus and radius, and
 * activates it last. The order matters because the strike blasts from its OnEnable and would
 * otherwise use the place and radius of an earlier shot.
 */
#include "game/Combat/LightningStrikeAttack.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Combat/LightningStrikeBehavior.h"
#include "game/Combat/PlayerAttackPoolManager.h"

STORMLANE_COMPONENT(LightningStrikeAttack)

void LightningStrikeAttack::Fields(engine::FieldVisitor& v) {
    PlayerAttack::Fields(v);
    // The negated comparison also rejects NaN, which a plain "<= 0" test would let through.
    if (v.reading() && !(radiusAreaAttack > 0.0f))
        v.Reject("radiusAreaAttack", "expected a blast radius above 0");
}

void LightningStrikeAttack::DoAction(engine::Transform* enemy) {
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    engine::GameObject* obj = pools ? pools->GetPooledAttackObject(attackStyle) : nullptr;
    if (!obj || !enemy) return;
    obj->transform()->SetPosition(enemy->position());
    if (auto* strike = obj->GetComponent<LightningStrikeBehavior>()) {
        strike->damageBonusMultipliar = damageBonusMultipliar;
        strike->radiusExplosion = radiusAreaAttack;
    }
    obj->SetActive(true);
}
