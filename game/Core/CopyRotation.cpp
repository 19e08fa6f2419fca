/*
 * Reads the target from scene data and copies its rotation in Update; without a target the object
 * keeps its own.
 */
#include "game/Core/CopyRotation.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(CopyRotation)

void CopyRotation::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("target", target);
}

void CopyRotation::Update() {
    if (target) transform()->SetRotation(target->rotation());
}
