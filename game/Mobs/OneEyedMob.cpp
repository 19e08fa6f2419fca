#include "game/Mobs/OneEyedMob.h"

#include <glm/glm.hpp>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Combat/MeteorAttack.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Mobs/MobAnim.h"

STORMLANE_COMPONENT(OneEyedMob)
STORMLANE_ANIMATION_EVENT(OneEyedMob, AttackHandler)

void OneEyedMob::Attack(engine::Transform* target) {
    Mob::Attack(target);
    currentTarget = target;
}

glm::vec3 OneEyedMob::AimPoint(const glm::vec3& position, const glm::vec3& forward) {
    return position + kAimAhead * forward + kAimLift * glm::vec3(0.0f, 1.0f, 0.0f);
}

void OneEyedMob::AttackHandler() {
    if (_mobAnim) _mobAnim->SetAnimState(MobAnim::AnimStates::Idle);
    if (!currentTarget) return;
    const glm::vec3 pos = AimPoint(currentTarget->position(), currentTarget->forward());
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    engine::GameObject* obj = pools ? pools->GetPooledAttackObject(AttackStyles::Meteor) : nullptr;
    if (!obj) return;  // every meteor is falling: this strike is lost
    MeteorAttack* meteor = obj->GetComponent<MeteorAttack>();
    if (!meteor) return;
    obj->transform()->SetPosition(pos);
    obj->SetActive(true);  // resets the meteor
    // Started on the meteor itself, so it runs to its end whatever becomes of this mob.
    meteor->StartRoutine(pos);
}
