/*
 * Attack starts the animation and stores the target; the animation event later runs AttackHandler,
 * which measures the distance afresh before harming the hero.
 */
#include "game/Mobs/MeleeMob.h"

#include <glm/glm.hpp>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/audio/Sound.h"
#include "game/Core/Chapter.h"
#include "game/Mobs/MobMovement.h"
#include "game/Player/PlayerController.h"

STORMLANE_ANIMATION_EVENT(MeleeMob, AttackHandler)

void MeleeMob::Attack(engine::Transform* target) {
    Mob::Attack(target);
    currentTarget = target;
}

void MeleeMob::AttackHandler() {
    PlayerController* hero = PlayerController::I;
    if (!hero || !currentTarget || !mv) return;
    if (GetDistance() < mv->stopDistance + kReachBeyondStop) {
        hero->ReceiveDamage(Damage * Chapter::DamageScale());
        hero->SplashBlood(transform());
        engine::Sound::Play("mob_strike");
        CountStrikeLanded();
    }
}

float MeleeMob::GetDistance() const {
    // Zero would pass the reach test, so AttackHandler has to rule out a missing target before it
    // calls this.
    if (!currentTarget) return 0.0f;
    return glm::distance(currentTarget->position(), transform()->position());
}
