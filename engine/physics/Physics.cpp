/*
 * Forwards the static calls to the physics world of the current Runtime, keeping no state between
 * them. The three Raycast forms end in one world call, differing in how the ray is given and
 * whether a hit is wanted.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call, so a query follows whichever Runtime is current.
PhysicsWorld& World() {
    return Runtime::Current().System<PhysicsWorld>();
}
}  // namespace

glm::vec3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(const glm::vec3& g) {
    World().SetGravity(g);
}

std::size_t Physics::OverlapSphere(const glm::vec3& centre, float radius,
                                   std::vector<Collider*>& results, uint32_t layerMask) {
    return World().OverlapSphere(centre, radius, results, layerMask);
}

// hit is written only on success; after a miss it keeps its old contents. The direction need not
// be unit length, as the world divides by its length.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask) {
    return World().Raycast(origin, direction, maxDistance, layerMask, &hit);
}

// Null asks only whether something is hit.
bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, nullptr);
}

std::size_t Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                                uint32_t layerMask) {
    return World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, results);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

// Null for a hit that holds no collider, such as a default one after a miss.
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
