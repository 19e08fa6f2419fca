// LootObject: an experience orb. A dying mob places a free orb from the pools, writes its
// experience into it and enables it. The orb then bobs and spins where it lies until the hero
// touches it; it recoils, homes in on the hero and on arrival grants its experience through
// ExperienceSystem, then deactivates, which returns it to its pool.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Transform.h"

class LootObject : public engine::Behaviour {
public:
    static constexpr float kRiseHeight = 3.0f;  // the mesh's local height at the top
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRiseSpinDegrees = 720.0f;
    static constexpr float kIdleSpinDegreesPerSecond = 90.0f;

    int xpValue = 0;  // granted on arrival; written by the dropping mob before it enables the orb

    void Fields(engine::FieldVisitor& v) override;

    // -- lifecycle
    void OnEnable() override;   // a fresh life: not picked up, the idle animation starts
    void OnDisable() override;  // tweens killed where they stand; routines end with the object
    void OnTriggerEnter(engine::Collider& other) override;

    // -- reading (tests)
    bool pickedUp() const { return isPickedUp; }
    engine::Transform* meshTransform() const { return mesh.Get(); }

private:
    engine::Coroutine LootAnimation();
    engine::Coroutine GoToPlayer(engine::Ref<engine::Transform> playerTransform);
    void KillTweens(bool complete);

    engine::Ref<engine::Transform> mesh;  // the visible child that bobs and spins
    bool isPickedUp = false;              // from the first touch by the hero until disabled
    engine::CoroutineId _idle;
};
