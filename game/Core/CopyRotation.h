// CopyRotation: gives its object the world rotation of another object every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class CopyRotation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  // whose rotation is copied (scene data)

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};
