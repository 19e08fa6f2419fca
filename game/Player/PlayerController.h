// PlayerController: the hero. It walks along its own facing at a speed proportional to its
// distance from the steering target and turns toward the target a little every physics step
// (the following rule is worked out where the physics moves the hero, so its path is the same
// at every display rate); it owns
// the hero's health (armour as a percentage reduction, a shield that blocks everything), the
// health bar's fill and colours, the floating numbers, the blood splash, the death that ends
// the run in failure and the stop at the level's end.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Singleton.h"

class PlayerController : public Singleton<PlayerController> {
public:
    // The animation states; each name is also the animator trigger that shows it.
    enum class AnimStates : int { Walk = 0, Idle = 1, Die = 2 };

    static constexpr float X_BOUND = 4.22f;  // lateral bound of the target point
    static constexpr float kRotateSpeed = 8.0f;
    static constexpr float kLowHealthFill = 0.2f;  // at or below: the bar turns red
    // Raised with the hit points a blow took (after armour), when one reaches the hero.
    static inline engine::Event<float> Hurt;

    engine::Ref<engine::Animator> anim;                   // the hero's animator
    engine::Ref<engine::Transform> targetPosition;        // the steering target point
    engine::Ref<engine::Rigidbody> rb;                    // all movement goes through its velocity
    engine::Ref<engine::ParticleSystem> ps_blood;         // the blood splash
    engine::Ref<engine::Image> hpFillImage;               // the bar's fill: health / maximum
    engine::Ref<engine::Text> txtDamage;                  // the floating number; may be absent
    engine::Ref<engine::GameObject> AbilitiesParent;      // parent of the ability launchers
    float armor = 0.0f;                                   // damage reduction in percent
    bool isShieldActive = false;                          // blocks every hit while set
    float maxHP = 100.0f;                                 // maximum health
    engine::Ref<engine::ParticleSystem> particleLevelUp;  // played at each XP level-up
    engine::Ref<engine::Image> imgHpStart;                // the bar's start piece
    engine::Ref<engine::Image> imgHpBody;                 // the bar's body
    engine::AssetPath spRedStart, spRedBase;              // low-health looks of the two pieces
    engine::AssetPath spGreenStart, spGreenBase;          // healthy looks

    void Fields(engine::FieldVisitor& v) override;

    // -- properties
    AnimStates AnimState() const { return _animState; }
    // A new state is stored and its trigger set; setting the current state does nothing.
    void SetAnimState(AnimStates state);
    float HP() const { return _hp; }
    // Stores the value; at 0 or less the hero dies.
    void SetHP(float value);

    // -- lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;  // the following rule, while the run is running

    // -- steering
    void FollowTarget();
    void LookAtTarget();
    // Moves the target point by `dif`, kept within the lateral bounds and 3 to 23 units
    // ahead of the camera rig.
    void SwipeTargetPosition(glm::vec3 dif);

    // -- run
    void OnGameStarted();
    void LevelEndHandler();
    void LevelUpgradeHandler();

    // -- health
    void ReceiveDamage(float f);
    void SplashBlood(engine::Transform* applierTransform);
    void Heal(float f);
    void Die();
    void DamageTextHandler(float f, engine::Color color);

    // The speed the hero walks at for a ground distance to its target.
    static float SpeedForDistance(float distance);

private:
    void UpdateHealthBarFill();

    AnimStates _animState = AnimStates::Idle;
    float _hp = 0.0f;
};

STORMLANE_ENUM(PlayerController::AnimStates, Walk, Idle, Die)
