/*
 * Adds a blast radius derived from the trigger to what Attack does on enabling.
 */
#include "game/Combat/FireballBehaviour.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(FireballBehaviour)

void FireballBehaviour::Fields(engine::FieldVisitor& v) {
    Attack::Fields(v);
    v.Field("sphereCollider", sphereCollider);
}

void FireballBehaviour::OnEnable() {
    Attack::OnEnable();
    // A trigger radius of 0.5 gives a blast radius of 1.0; without a collider the field keeps its
    // earlier value.
    if (sphereCollider) radiusExplosion = 2.0f * sphereCollider->radius();
}
