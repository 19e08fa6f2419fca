// GravityBallBehavior: a gravity ball. It flies straight on at ten times its speed whatever it
// meets; every physics step it pulls each mob inside its field toward its centre and wears it
// down (dragDamageAmountPerSecond at the centre, 60 % at the field's edge); when its life ends
// it explodes, pushing and blasting the mobs inside, and is gone. It never harms by contact.
#pragma once

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/Combat/Attack.h"

class GravityBallBehavior : public Attack {
public:
    static constexpr float kFlightSpeedFactor = 10.0f;
    static constexpr float kExplosionReach = 4.0f;  // the push fades to nothing at 4 R

    float dragForce = 5.0f;            // the pull at the centre
    float explosiveForce = 10.0f;      // the final push at the centre
    float dragForceMultipliar = 1.0f;  // written by the launcher at every shot

    void Fields(engine::FieldVisitor& v) override;
    void ReserveForEnemies(std::size_t enemyColliders) override;  // the field list too

    void OnTriggerEnter(engine::Collider& other) override;  // a mob enters the field
    void OnTriggerExit(engine::Collider& other) override;   // a mob leaves it
    void FixedUpdate() override;                            // pull and wear down
    void Update() override;                                 // life, explosion, straight flight
    void OnEnable() override;                               // the launch; R from the trigger
    void OnDisable() override;                              // the field empties

    // value - value x onBorderLoss x (distance / R)
    float FindValueAccordingToDistance(float value, float distance, float onBorderLoss) const {
        return Falloff(value, distance, radiusExplosion, onBorderLoss);
    }

    // -- reading (tests)
    std::size_t mobsInside() const { return mobsInsideGravityEffect.size(); }
    float wearPerSecond() const { return dragDamageAmountPerSecond; }

private:
    void Explode();

    engine::Ref<engine::SphereCollider> sphereCollider;  // the field
    float dragDamageAmountPerSecond = 10.0f;  // the pull's damage per second at the centre
    std::vector<engine::Ref<Mob>> mobsInsideGravityEffect;
};
