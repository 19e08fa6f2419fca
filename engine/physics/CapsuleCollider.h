// CapsuleCollider: a capsule around `center` along a local axis (`direction`, Y unless set),
// `height` long from end to end including both round caps, of `radius`. A height below twice
// the radius makes a sphere. Scale: the height takes the scale of its axis, the radius the
// larger of the other two.
//
//   { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.45, "height": 1.8 }
//   { "type": "CapsuleCollider", "direction": "Z", "radius": 0.2, "height": 1 }
#pragma once

#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X, Y, Z };

    // -- data
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    // The capsule's axis: 0 = x, 1 = y, 2 = z.
    int direction() const { return int(_direction); }
    void SetDirection(int axis);

    void Fields(FieldVisitor& v) override;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;                 // end to end, caps included
    Direction _direction = Direction::Y;  // in data by name: "X", "Y" or "Z"
};

}  // namespace engine

STORMLANE_ENUM(engine::CapsuleCollider::Direction, X, Y, Z)
