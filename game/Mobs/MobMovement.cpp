#include "game/Mobs/MobMovement.h"

#include <cmath>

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
    const glm::vec3 toGoal = target->position() - from;
    // GetDistance, with the positions at hand, compared squared: a horde's every mob runs this
    // every frame.
    const float distance2 = glm::dot(toGoal, toGoal);
    if (distance2 > stopDistance * stopDistance || stopDistance < 0.0f) {
        // Straight at the target, height difference included. The new forward is the way to
        // the target, worked out without turning a vector by the new rotation.
        self->SetRotation(engine::Transform::LookRotation(toGoal));
        // (No way at all, which only a stop distance below 0 lets through: LookRotation's
        // identity, facing +z.)
        const glm::vec3 forward = distance2 >= 1e-12f ? toGoal * (1.0f / std::sqrt(distance2))
                                                      : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 to = from + forward * speed * engine::Time::deltaTime();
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
