#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = static_cast<const btSphereShape&>(a).getRadius() +
                               static_cast<const btSphereShape&>(b).getRadius();
        return poseA.getOrigin().distance2(poseB.getOrigin()) <= reach * reach;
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
