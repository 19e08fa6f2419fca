/*
 * Takes a placed bolt, hands it this launcher's damage multiplier and hit limit, and only then
 * activates it, because activation is the launch. Without an object the shot is dropped.
 */
#include "game/Combat/ChainLightningAttack.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Combat/ChainLightningBehavior.h"

STORMLANE_COMPONENT(ChainLightningAttack)

void ChainLightningAttack::Fields(engine::FieldVisitor& v) {
    PlayerAttack::Fields(v);
    v.Field("hitCountMax", hitCountMax);
}

void ChainLightningAttack::DoAction(engine::Transform* enemy) {
    engine::GameObject* obj = PlaceProjectile(enemy, true);
    if (!obj) return;
    if (auto* bolt = obj->GetComponent<ChainLightningBehavior>()) {
        bolt->damageBonusMultipliar = damageBonusMultipliar;
        bolt->hitCountMax = hitCountMax;
    }
    obj->SetActive(true);
}
