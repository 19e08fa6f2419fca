// PlayerDetector: a mob's detection volume. The hero's collider (tag "Player") entering the
// trigger wakes the mob's movement; leaving it does nothing. A dying mob ignores the hero, so
// its fall is not turned into a walk.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

class MobMovement;

class PlayerDetector : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<MobMovement> mm;  // on this object or its nearest ancestor that has one
};
