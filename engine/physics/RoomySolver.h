// RoomySolver: Bullet's sequential impulse solver with room made ahead for its solver bodies
// (the physics world gives it the number of bodies its pooled copies can put in the world), so
// that a step with more bodies than any before it does not allocate in the middle of play.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class RoomySolver : public btSequentialImpulseConstraintSolver {
public:
    // Room for `bodies` bodies in one solve.
    void MakeRoom(int bodies);
};

}  // namespace engine
