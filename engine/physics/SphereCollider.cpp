/*
 * Builds a Bullet sphere from the radius and the scale it is handed, and calls ShapeChanged when
 * the radius is set to a new value or read from data.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(SphereCollider)

void SphereCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.FieldAtLeast("radius", _radius, 0.0f);
    if (v.reading()) ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // A radius of 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    return std::make_unique<btSphereShape>(std::abs(_radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
