// MeteorAttack: the one-eyed mob's ranged strike, on a pooled object. Enabling it puts it in
// its waiting look (Rest); MeteorHandler then runs the whole strike in game time: the circle
// fills in over 2 s, the rock falls into it in 0.5 s, a hero within 1.5 units of the centre
// at the landing is hurt, pushed away and the camera shakes; the impact shows for 0.5 s, the
// scorch mark replaces the circle for 2 s, and the object deactivates, free in its pool.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace engine {
class Collider;
}

class MeteorAttack : public engine::Behaviour {
public:
    static constexpr float kFillTime = 2.0f;       // the circle fills in
    static constexpr float kFillAlpha = 0.85f;     // the circle's alpha when full
    static constexpr float kRockHeight = 10.0f;    // where the rock starts
    static constexpr float kGroundHeight = 0.05f;  // where it lands
    static constexpr float kFallTime = 0.5f;
    static constexpr float kBlastRadius = 1.5f;
    static constexpr float kKnockBack = 3.0f;  // impulse on the hero
    static constexpr float kImpactTime = 0.5f;
    static constexpr float kScorchTime = 2.0f;

    engine::Ref<engine::GameObject> circleIndicator;  // ground marker with a SpriteRenderer
    engine::Ref<engine::GameObject> core;             // the falling rock
    engine::Ref<engine::GameObject> impact;           // the impact effect
    engine::Ref<engine::GameObject> decal;            // the scorch mark
    float damage = 0.0f;                              // taken from the hero, before armour

    void Fields(engine::FieldVisitor& v) override;

    void OnEnable() override;  // Rest()
    void Rest();
    engine::Coroutine MeteorHandler(glm::vec3 pos);
    // Starts MeteorHandler(pos) on this meteor.
    void StartRoutine(glm::vec3 pos);

    int hitsLanded() const { return _hitsLanded; }  // landings that caught the hero

private:
    void Impact();

    std::vector<engine::Collider*> _hits;  // kept for the blast query, so it allocates once
    int _hitsLanded = 0;
};
