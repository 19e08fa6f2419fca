#include "engine/physics/BulletRoom.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

void RoomyDynamicsWorld::MakeRoom(int objects, int bodies) {
    m_collisionObjects.reserve(objects);
    m_nonStaticRigidBodies.reserve(bodies);
    // The island search sizes its union-find to the objects of each step; shrinking back
    // keeps the room.
    btUnionFind& islands = getSimulationIslandManager()->getUnionFind();
    const int used = islands.getNumElements();
    if (objects > used) {
        islands.allocate(objects);
        islands.allocate(used);
    }
}

void RoomySolver::MakeRoom(int bodies) {
    // One more for the fixed body every solve adds.
    m_tmpSolverBodyPool.reserve(bodies + 1);
}

}  // namespace engine
