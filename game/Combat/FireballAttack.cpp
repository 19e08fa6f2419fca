/*
 * Gives the projectile from PlaceProjectile the launcher's current damage bonus and only then
 * activates it, because the fireball does its launch work in OnEnable.
 */
#include "game/Combat/FireballAttack.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Combat/FireballBehaviour.h"

STORMLANE_COMPONENT(FireballAttack)

void FireballAttack::DoAction(engine::Transform* enemy) {
    engine::GameObject* obj = PlaceProjectile(enemy, false);
    if (!obj) return;
    if (auto* attack = obj->GetComponent<FireballBehaviour>())
        attack->damageBonusMultipliar = damageBonusMultipliar;
    obj->SetActive(true);
}
