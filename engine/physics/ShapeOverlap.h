// ShapeOverlap: whether two convex Bullet shapes at world poses overlap, margins included (as
// the contacts Bullet reports at a distance of zero or less). Spheres are compared directly;
// other shapes go through Bullet's GJK distance between their cores. No contact points, no
// manifolds, no allocation: the test trigger pairs and sphere queries need.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

}  // namespace engine
