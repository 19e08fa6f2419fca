// RaycastHit: what a ray cast found. The collider pointer is valid until objects are next
// destroyed (the end of the frame): read it now, keep a Ref to keep it.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};   // where the ray met the collider, world space
    glm::vec3 normal{0.0f};  // the surface normal there, unit length
    float distance = 0.0f;   // from the ray's origin to the point
    Collider* collider = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the collider's attached body, or null
};

}  // namespace engine
