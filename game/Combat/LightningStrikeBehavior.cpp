/*
 * Blasts once on enabling and overrides the trigger callback with an empty body, so contacts add
 * no damage.
 */
#include "game/Combat/LightningStrikeBehavior.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(LightningStrikeBehavior)

void LightningStrikeBehavior::OnTriggerEnter(engine::Collider& /*other*/) {}

void LightningStrikeBehavior::DoActionArea() {
    Blast(radiusExplosion);
}

void LightningStrikeBehavior::OnEnable() {
    Attack::OnEnable();
    DoActionArea();
}
