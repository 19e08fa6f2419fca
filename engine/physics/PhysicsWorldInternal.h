// What the physics world's files share and nothing else uses: how far ahead the passes over the
// entries fetch, how much storage is made at once, and the pose helpers every part of the world
// places Bullet's objects with. Included only by PhysicsWorld*.cpp.
#pragma once

#include <cstddef>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace engine::physics_world {

// Passes over the entries reach each one's Transform (and Rigidbody), which lie scattered
// among the rest of their objects: asked for this many entries ahead, they are in the cache
// when the pass gets there.
constexpr std::size_t kFetchAhead = 8;

// Storage for bodies and for own objects is made at least this many at a time (pooled copies
// are expected one by one as they load).
constexpr std::size_t kStoragePerChunk = 256;

inline btTransform Frame(const glm::vec3& p, const glm::quat& q) {
    return btTransform(Bt(q), Bt(p));
}

// The shape of a body while it has none of its own.
inline btCollisionShape* NoShape() {
    static btEmptyShape shape;
    return &shape;
}

// `point` of t's local space carried up the parent chain to `stop`'s local space (exclusive;
// null: the world), with the rotation and scale picked up on the way.
inline void Compose(const Transform* t, const Transform* stop, glm::vec3 point, glm::vec3& position,
                    glm::quat& rotation, glm::vec3& scale) {
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 s(1.0f);
    for (; t && t != stop; t = t->parent()) {
        point = t->localRotation() * (t->localScale() * point) + t->localPosition();
        r = t->localRotation() * r;
        s = t->localScale() * s;
    }
    position = point;
    rotation = r;
    scale = s;
}

// Puts a body at a pose. `smooth` (kinematic moves) leaves the previous pose as the start of
// the step, so Bullet gives the body the velocity of the move and it pushes what it meets.
inline void Place(btRigidBody& body, const btTransform& pose, bool smooth) {
    body.setWorldTransform(pose);
    if (!smooth) body.setInterpolationWorldTransform(pose);
    // A body without inertia (kinematic, crowd) keeps the zero tensor its last placement
    // gave it: a walker's every step need not turn it.
    if (!smooth || !body.getInvInertiaDiagLocal().isZero()) body.updateInertiaTensor();
}

}  // namespace engine::physics_world
