// MobMovement: a mob's chase. The mob waits where its segment put it until its detector sees
// the hero (ChasePlayer); it then walks straight at the hero, stops at `stopDistance` and
// begins a strike every `Cooldown` seconds while the hero stays within that distance, and
// walks after the hero again when it gets away. It acts only while the run is running, so
// mobs freeze before the start, during the card choice and after the level's end.
//
// Strike timing: the first strike after each arrival begins in the frame after it; further
// strikes one frame after the counted time reaches the interval. Time spent walking is not
// counted. An interval of 0 or less strikes every second frame (the count is always reached).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody.h"

class Mob;
class MobAnim;

class MobMovement : public engine::Behaviour {
public:
    // The action run once per frame; which one it holds is the movement's state.
    using OnAction = void (MobMovement::*)();
    enum class State { Waiting, Walking, Striking };

    float speed = 0.0f;         // units per second; the nova multiplies it for good
    float stopDistance = 0.0f;  // the striking distance; the melee reach is this plus 0.2

    void Fields(engine::FieldVisitor& v) override;

    // -- lifecycle
    void Awake() override;   // finds MobAnim, copies the mob's Cooldown
    void Update() override;  // runs the current action while the run is running

    // -- the chase
    void ChasePlayer(engine::Transform* target);
    void Follow();
    void Attack();
    void CooldownHandle();
    float GetDistance() const;
    // Back to waiting for the hero, with no target and the next strike free: a mob set out
    // again by its pool starts its new life like a fresh one. The speed is kept.
    void ResetToWaiting();

    // -- reading (state snapshot, tests)
    State state() const;
    engine::Transform* target() const { return crntTarget.Get(); }
    bool attackReady() const { return canAttack; }
    Mob* owner() const;

private:
    engine::Ref<engine::Rigidbody> rb;          // the body the chase moves
    engine::Ref<Mob> mob;                       // the mob component of the same mob
    engine::Ref<MobAnim> _anim;                 // found on this object at creation
    engine::Ref<engine::Transform> crntTarget;  // what the mob chases
    bool canFollow = false;
    bool canAttack = true;
    float CD_Interval = 0.0f;  // seconds between strikes
    float CD = 0.0f;           // seconds counted since the last strike
    OnAction onAction = nullptr;
};
