/*
 * Plays the effect on every action, but calls Heal only while HP is below maxHP, so at full health
 * the effect shows alone.
 */
#include "game/Abilities/HPRegenBehavior.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(HPRegenBehavior)

void HPRegenBehavior::Fields(engine::FieldVisitor& v) {
    PassiveSkill::Fields(v);
    v.Field("hpRegenParticle", hpRegenParticle);
    v.Field("regenAmount", regenAmount);
}

void HPRegenBehavior::DoAction() {
    if (hpRegenParticle) hpRegenParticle->Play();
    PlayerController* hero = PlayerController::I;
    if (hero && hero->HP() < hero->maxHP) hero->Heal(regenAmount);
}
