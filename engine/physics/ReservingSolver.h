// ReservingSolver: Bullet's sequential impulse solver with capacity reserved ahead for its solver
// bodies (the physics world gives it the number of bodies its pooled copies can put in the world),
// so that a step with more bodies than any before it does not allocate in the middle of play.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class ReservingSolver : public btSequentialImpulseConstraintSolver {
public:
    // Capacity for `bodies` bodies in one solve.
    void Reserve(int bodies);
};

}  // namespace engine
