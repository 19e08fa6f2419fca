/*
 * Readies one pooled shot with the launcher's damage bonus and activates it directly, without the
 * sound that Launch would play.
 */
#include "game/Combat/SingleShotAttack.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Combat/SingleShotBehavior.h"

STORMLANE_COMPONENT(SingleShotAttack)

void SingleShotAttack::DoAction(engine::Transform* enemy) {
    engine::GameObject* obj = PlaceProjectile(enemy, true);
    if (!obj) return;
    // Written for each shot, since a reused object still holds its previous bonus.
    if (auto* attack = obj->GetComponent<SingleShotBehavior>())
        attack->damageBonusMultipliar = damageBonusMultipliar;
    obj->SetActive(true);
}
