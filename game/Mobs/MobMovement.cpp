#include "game/Mobs/MobMovement.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Core/GameManager.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobAnim.h"

STORMLANE_COMPONENT(MobMovement)

void MobMovement::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("speed", speed);
    v.Field("stopDistance", stopDistance);
    v.Field("rb", rb);
    v.Field("mob", mob);
}

void MobMovement::Awake() {
    _anim = GetComponent<MobAnim>();
    CD_Interval = mob ? mob->Cooldown : 0.0f;
}

void MobMovement::Update() {
    if (GameManager::isRunning && onAction) (this->*onAction)();
}

void MobMovement::ChasePlayer(engine::Transform* target) {
    if (_anim) _anim->SetAnimState(MobAnim::AnimStates::Walk);
    crntTarget = target;
    onAction = &MobMovement::Follow;
    canFollow = true;
}

void MobMovement::Follow() {
    if (!canFollow) return;
    engine::Transform* target = crntTarget.Get();
    if (!target) return;
    engine::Transform* self = transform();
    const glm::vec3 from = self->position();
    const glm::vec3 goal = target->position();
    if (glm::distance(from, goal) > stopDistance) {  // GetDistance, with the positions at hand
        // Straight at the target, height difference included.
        const glm::quat facing = engine::Transform::LookRotation(goal - from);
        self->SetRotation(facing);
        const glm::vec3 to =
            from + facing * glm::vec3(0.0f, 0.0f, 1.0f) * speed * engine::Time::deltaTime();
        if (engine::Rigidbody* body = rb.Get())
            body->MovePosition(to);
        else
            self->SetPosition(to);
        return;
    }
    canAttack = true;
    onAction = &MobMovement::Attack;
}

void MobMovement::Attack() {
    if (!crntTarget) return;
    if (canAttack) {
        if (mob) mob->Attack(crntTarget.Get());
        CD = 0.0f;
        canAttack = false;
    } else {
        CooldownHandle();
    }
    if (GetDistance() > stopDistance) {
        if (_anim) _anim->SetAnimState(MobAnim::AnimStates::Walk);
        onAction = &MobMovement::Follow;
    }
}

void MobMovement::CooldownHandle() {
    if (CD < CD_Interval) CD += engine::Time::deltaTime();
    // Checked apart from the count, so an interval of 0 or less still lets the next strike
    // come (the count alone would never move and the mob would strike only once).
    if (CD >= CD_Interval) canAttack = true;
}

float MobMovement::GetDistance() const {
    if (!crntTarget) return 0.0f;
    return glm::distance(transform()->position(), crntTarget->position());
}

void MobMovement::ResetToWaiting() {
    onAction = nullptr;
    crntTarget = nullptr;
    canFollow = false;
    canAttack = true;
    CD = 0.0f;
}

MobMovement::State MobMovement::state() const {
    if (onAction == &MobMovement::Follow) return State::Walking;
    if (onAction == &MobMovement::Attack) return State::Striking;
    return State::Waiting;
}

Mob* MobMovement::owner() const {
    return mob.Get();
}
