// Attack: the base of the attack objects the launchers take from the pools (fireballs, single
// shots, chain-lightning bolts, gravity balls, lightning strikes). Activation launches it along
// its forward direction; it then acts by itself and deactivates itself when done or when its
// life runs out, which returns it to its pool. Every kind harms mobs with the combat damage
// rule m x a x f: m the launcher's multiplier at the shot, a the object's damageAmount, f 1 for
// a single-target hit and 1 - 0.4 d / R for a blast (R its radius, not clamped; d the distance
// on the ground from the point of impact, so 0 for the mob a blast's contact struck: a ball
// flying a unit above the ground deals a direct hit in full).
//
// A contact shakes the mob's drawn model ("Model", the child that carries its meshes), never
// its body: the shake is a display offset and leaves the simulated position, which the mob
// walks on and the physics reads, where it is.
//
// The object's root carries the kind, a Rigidbody and a trigger volume. It only ever reacts to
// colliders on layer 6 "Enemy", the mobs' bodies.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Combat/AttackStyles.h"

class Mob;

class Attack : public engine::Behaviour {
public:
    enum class TargetType : int { SingleTarget = 0, Area = 1 };

    static constexpr int kEnemyLayer = 6;
    static constexpr float kBorderLoss = 0.4f;  // a blast loses 40 % of its damage at its radius

    AttackStyles attackType = AttackStyles::Fireball;  // also selects the hit effect's pool
    TargetType targetType = TargetType::SingleTarget;  // what a contact does in the base
    engine::Ref<engine::Rigidbody> rb;
    float damageAmount = 0.0f;           // a of the damage rule
    float radiusExplosion = 0.0f;        // R, set by code (never template data)
    float damageBonusMultipliar = 1.0f;  // m, written by the launcher before every activation
    float speed = 5.0f;                  // launch speed
    float lifeTime = 3.0f;               // seconds after launch at which it deactivates itself

    // value - value x borderLoss x (d / R): the blast's falloff applied to `value`.
    static float Falloff(float value, float d, float R, float borderLoss = kBorderLoss) {
        return value - value * borderLoss * (d / R);
    }
    // The blast damage of the rule: m x (a + a x (-0.4) x (d / R)).
    static float BlastDamage(float m, float a, float d, float R) { return m * Falloff(a, d, R); }

    void Fields(engine::FieldVisitor& v) override;

    // -- engine steps, in the kinds' slot order
    void OnTriggerEnter(engine::Collider& other) override;      // contact with a mob's body
    virtual void DoActionArea();                                // the blast, then gone
    virtual void DoActionSingleTarget(engine::Collider& coll);  // a hit on that mob, then gone
    void Update() override;                                     // the life countdown
    void OnEnable() override;                                   // the launch
    Attack();
    ~Attack() override;
    // Capacity for the mobs a blast reaches, made with the pooled copy rather than at its first
    // launch in play (copies are made inactive and wake only then), and again when the mob
    // pools are made after it.
    void OnDataLoaded() override;
    // Capacity in the lists of mobs in reach for `enemyColliders` of them (EnemyCapacity).
    virtual void ReserveForEnemies(std::size_t enemyColliders);

    // The hit effect at this object's position, if a free one is left.
    void PlayParticles();

    // -- reading (tests)
    float lifeLeft() const { return _countDownTimer; }

protected:
    // Harms every mob whose body reaches into the sphere of radius R around this object, with
    // the falloff of the damage rule by the distance on the ground from this object (from 0
    // for the mob struck by the contact that set the blast off), in the query's order.
    void Blast(float R);
    // What a contact shakes of a mob: its drawn model, or the object itself if it has none
    // and is no physics body.
    static engine::Transform* ShakenPart(engine::Collider& mobCollider);
    // Every mob-layer collider overlapping the sphere, into the kept buffer `_hits`.
    const std::vector<engine::Collider*>& EnemiesWithin(float R);

    float _countDownTimer = 0.0f;  // seconds of life left

private:
    std::vector<engine::Collider*> _hits;
    const engine::Collider* _struck = nullptr;  // the contact that sets off a blast, while it does
};

STORMLANE_ENUM(Attack::TargetType, SingleTarget, Area)
