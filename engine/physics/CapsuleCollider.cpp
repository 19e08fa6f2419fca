/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule, dropping the kept shape
 * through ShapeChanged whenever one of these values changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(CapsuleCollider)

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    const auto d = Direction(std::clamp(axis, 0, 2));
    if (_direction == d) return;
    _direction = d;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.FieldAtLeast("radius", _radius, 0.0f);
    v.FieldAtLeast("height", _height, 0.0f);
    v.Field("direction", _direction);
    // Reading writes the members directly, past the setters. The base's own ShapeChanged ran
    // before radius, height and direction were read, so it has to run again here.
    if (v.reading()) ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    // A mirrored object has a negative scale; sizes need its magnitude.
    const glm::vec3 s = glm::abs(scale);
    const int axis = int(_direction);
    // The modulo picks the two axes other than the capsule's. With radius 0.45, height 1.8,
    // direction Y and scale (2, 1, 1), across is 2, radius 0.9 and between 0: a sphere.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::abs(_radius) * across;
    // Bullet's height is the distance between the centres of the two caps.
    const float between = std::max(0.0f, std::abs(_height) * s[axis] - 2.0f * radius);
    switch (_direction) {
        case Direction::X:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case Direction::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        case Direction::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, between);
}

}  // namespace engine
