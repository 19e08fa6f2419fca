// SphereCollider: a sphere of `radius` around `center`. Under a non-uniform scale the radius
// takes the largest of the three axes.
//
//   { "type": "SphereCollider", "isTrigger": true, "radius": 7 }
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    // -- data
    float radius() const { return _radius; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
