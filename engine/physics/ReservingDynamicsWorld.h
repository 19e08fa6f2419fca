// ReservingDynamicsWorld: Bullet's dynamics world with capacity reserved ahead. Bullet grows its
// lists of objects, bodies and islands as more of them are in the world at once; a level whose
// later steps have more mobs alive than any earlier one would then allocate in the middle of play.
// The physics world gives these the number of bodies and objects its pooled copies can put in the
// world (PhysicsWorld::ExpectBodies / ExpectColliders).
//
// The world's two passes over every collision object of a step (boxes, kinematic velocities)
// ask for each object a few places ahead: the bodies lie together in the physics world's
// storage, but in the order they joined Bullet's world, and their shapes and broadphase
// proxies lie elsewhere; a horde's thousands of them would otherwise be fetched from memory
// one at a time.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class ReservingDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Capacity for `objects` collision objects in the world, `bodies` of them rigid bodies.
    void Reserve(int objects, int bodies);

    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    void FetchAhead(int index) const;
};

}  // namespace engine
