#include "game/Combat/LightningStrikeBehavior.h"

#include "engine/audio/Sound.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Combat/CombatSounds.h"

STORMLANE_COMPONENT(LightningStrikeBehavior)

void LightningStrikeBehavior::OnTriggerEnter(engine::Collider& /*other*/) {}

void LightningStrikeBehavior::DoActionArea() {
    Blast(radiusExplosion);
    engine::Sound::Play(CombatSounds::Hit(attackType));
}

void LightningStrikeBehavior::OnEnable() {
    Attack::OnEnable();
    DoActionArea();
}
