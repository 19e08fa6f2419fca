// Mob: what every enemy kind shares. Its health, the damage it takes from the hero's attacks
// (every harm goes through ApplyDamage), the floating label with the damage taken in the
// current life, its death (Mob::Death, an experience orb, a death effect, back to its pool two
// seconds later), what shows a hit in a crowd (a health bar once hurt, a short flash, the
// label kept clear of the others on screen by DamageNumbers) and its place in the mob pools. The
// five kinds (OrcMob, SpiderMob, TreantMob, WereRatMob, OneEyedMob) say what a strike does.
//
// The root of a mob carries, together: the kind, MobMovement, MobAnim, a Rigidbody and the
// body collider on layer 6 "Enemy". A child carries the detection volume (PlayerDetector),
// another the damage label and the health bar.
//
// A mob handed out again while dying starts a new life in full: OnSpawn also drops the
// deactivation its death scheduled, and returns the movement to waiting for the hero.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Track/PoolObject.h"

class HitFlash;
class MobAnim;
class MobMovement;

class Mob : public PoolObject {
public:
    // Raised once per death with the dying mob's object, while it is still active and its
    // collider still enabled.
    static inline engine::Event<engine::GameObject*> Death;

    static constexpr float kDeactivateDelay = 2.0f;  // seconds of game time from death to pool
    static constexpr float kLootHeight = 2.0f;       // the orb appears at this height

    engine::Ref<engine::Rigidbody> rb;  // the body; kinematic while dying; pushed by attacks
    engine::Ref<MobAnim> _mobAnim;      // the animation driver
    float healthMax = 0.0f;             // full health in hit points
    float Cooldown = 1.0f;              // seconds between two strikes (read once by the movement)
    float Damage = 0.0f;                // hit points one melee strike takes, before armour

    void Fields(engine::FieldVisitor& v) override;

    // -- pool life
    void OnDeactivate() override;
    void OnSpawn() override;
    void OnCreated() override;

    // -- lifecycle
    void Start() override;

    // -- combat
    // Lowers health (no clamping), shows the life's damage total, dies at zero or below.
    // Ignored while dead.
    virtual void ApplyDamage(float damageAmount);
    virtual void Die();
    // The start of one strike at `target` (the hero's transform): the attack animation.
    virtual void Attack(engine::Transform* target);

    void BringLootObject(int value);
    void BringDeathParticle();

    // -- reading (state snapshot, tests)
    bool isDead() const { return _isDead; }
    float hp() const { return _hp; }
    // Health at the start of a life: healthMax raised for the chapter's pass.
    float fullHealth() const;
    int XpValue() const { return xpValue; }
    MobMovement* movement() const;
    engine::Text* damageLabel() const { return txtDamage.Get(); }
    // The health bar shows (the mob has been hurt in this life) and its fill.
    bool healthBarShown() const;
    float healthBarFill() const;
    int deaths() const { return _deaths; }                // in this scene
    int strikesLanded() const { return _strikesLanded; }  // blows that reached the hero
    // Hand-outs that found this mob still in play (alive or dying): its pool ran dry.
    int handOutsInPlay() const { return _handOutsInPlay; }

protected:
    engine::Ref<MobMovement> mv;  // the movement; the kinds read its stopDistance
    int xpValue = 0;              // experience carried by the orb dropped at death

    void CountStrikeLanded() { ++_strikesLanded; }

private:
    void ShowDamageLabel();
    void ShowHealth();
    void HideHealth();

    engine::Ref<engine::Collider> collider;     // the body collider; disabled while dying
    engine::Ref<engine::Text> txtDamage;        // the damage label; may be absent
    engine::Ref<engine::GameObject> healthBar;  // shown once hurt; may be absent
    engine::Ref<engine::Image> healthFill;      // its fill: health / full health
    engine::Ref<HitFlash> hitFlash;             // the flash of a hit; may be absent
    engine::Transform* _labelHolder = nullptr;  // the label's own parent, a child of the mob
    glm::vec3 _labelRest{0.0f};                 // where the label stands when nothing is near
    engine::Tween _labelFades[2];               // the label's last fade in and fade out
    float _hp = 0.0f;
    bool _isDead = false;
    int _deaths = 0;
    int _strikesLanded = 0;
    int _handOutsInPlay = 0;
    // Its one return to the pool, counted into the scheduler's capacity, so that a horde dying
    // faster than ever before allocates nothing.
    engine::InvokeReservation _poolReturnReservation;
};
