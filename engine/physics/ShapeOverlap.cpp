#include "engine/physics/ShapeOverlap.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

namespace {

// A sphere (centre in the world, radius) against the other shape, directly where it has a
// closed form: a capsule is a segment with a radius, a box a core box with a margin around.
// Returns -1 when there is none, else 0 or 1.
int SphereAgainst(const btVector3& centre, btScalar radius, const btCollisionShape& other,
                  const btTransform& pose) {
    switch (other.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(other).getRadius();
            return centre.distance2(pose.getOrigin()) <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(other);
            btVector3 local = pose.invXform(centre);
            const int up = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            local[up] -= std::clamp(local[up], -half, half);
            const btScalar reach = radius + capsule.getRadius();
            return local.length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(other);
            const btVector3 local = pose.invXform(centre);
            const btVector3& core = box.getImplicitShapeDimensions();
            btVector3 outside;
            for (int i = 0; i < 3; ++i)
                outside[i] = local[i] - std::clamp(local[i], -core[i], core[i]);
            const btScalar reach = radius + box.getMargin();
            return outside.length2() <= reach * reach;
        }
        default:
            return -1;
    }
}

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const int r = SphereAgainst(poseA.getOrigin(),
                                    static_cast<const btSphereShape&>(a).getRadius(), b, poseB);
        if (r >= 0) return r == 1;
    } else if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const int r = SphereAgainst(poseB.getOrigin(),
                                    static_cast<const btSphereShape&>(b).getRadius(), a, poseA);
        if (r >= 0) return r == 1;
    }
    if (!a.isConvex() || !b.isConvex()) return false;
    const auto& ca = static_cast<const btConvexShape&>(a);
    const auto& cb = static_cast<const btConvexShape&>(b);
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // The distance between the shapes' cores; the margins make up the rest of each shape.
    if (!btGjkEpaSolver2::Distance(&ca, poseA, &cb, poseB, guess, result)) return true;
    return result.distance <= ca.getMargin() + cb.getMargin();
}

}  // namespace engine
