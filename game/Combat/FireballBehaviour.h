// FireballBehaviour: a fireball. On its first contact with a mob's body it blasts every mob
// within twice its trigger's radius, shows its hit effect and is gone; one that touches nothing
// goes out when its life ends, without a blast.
#pragma once

#include "engine/physics/SphereCollider.h"
#include "game/Combat/Attack.h"

class FireballBehaviour : public Attack {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;  // the launch, then the blast radius from the trigger

private:
    engine::Ref<engine::SphereCollider> sphereCollider;  // the fireball's trigger
};
