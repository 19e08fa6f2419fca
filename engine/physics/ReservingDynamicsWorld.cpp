#include "engine/physics/ReservingDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

void ReservingDynamicsWorld::Reserve(int objects, int bodies) {
    m_collisionObjects.reserve(objects);
    m_nonStaticRigidBodies.reserve(bodies);
    // The island search sizes its union-find to the objects of each step; shrinking back
    // keeps the capacity.
    btUnionFind& islands = getSimulationIslandManager()->getUnionFind();
    const int used = islands.getNumElements();
    if (objects > used) {
        islands.allocate(objects);
        islands.allocate(used);
    }
}

namespace {

// How many objects ahead of a pass an object is asked for: far enough for the fetch to
// arrive, near enough to stay in the cache until it is used.
constexpr int kFetchAhead = 8;

}  // namespace

void ReservingDynamicsWorld::FetchAhead(int index) const {
    // Two stages: the object further ahead, then what the one nearer ahead points to (it has
    // arrived by now): its shape and its broadphase proxy.
    if (index + 2 * kFetchAhead < m_collisionObjects.size())
        __builtin_prefetch(m_collisionObjects[index + 2 * kFetchAhead]);
    if (index + kFetchAhead < m_collisionObjects.size()) {
        const btCollisionObject* ahead = m_collisionObjects[index + kFetchAhead];
        __builtin_prefetch(&ahead->getWorldTransform());
        __builtin_prefetch(ahead->getCollisionShape());
        __builtin_prefetch(ahead->getBroadphaseHandle());
    }
}

// As btCollisionWorld::updateAabbs, fetching ahead.
void ReservingDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        FetchAhead(i);
        btCollisionObject* object = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

// As btDiscreteDynamicsWorld::saveKinematicState, fetching ahead. A kinematic body that did
// not turn since the last step (a crowd at rest, or walking) gets Bullet's velocities without
// Bullet working out the turn between two equal bases: its travel over the step, and no spin.
void ReservingDynamicsWorld::saveKinematicState(btScalar timeStep) {
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        FetchAhead(i);
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        const btTransform& to = body->getWorldTransform();
        const btTransform& from = body->getInterpolationWorldTransform();
        if (timeStep == 0.0f || body->getMotionState() || !(to.getBasis() == from.getBasis())) {
            body->saveKinematicState(timeStep);
            continue;
        }
        const btVector3 travel = (to.getOrigin() - from.getOrigin()) / timeStep;
        body->setLinearVelocity(travel);
        body->setAngularVelocity(zero);
        body->setInterpolationLinearVelocity(travel);
        body->setInterpolationAngularVelocity(zero);
        body->setInterpolationWorldTransform(to);
    }
}

}  // namespace engine
