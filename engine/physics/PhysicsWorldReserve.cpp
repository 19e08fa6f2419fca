// The capacity the physics world reserves ahead for the bodies and colliders copies are made with
// (PhysicsWorld::ExpectBodies / ExpectColliders): pooled objects join and leave the world all
// the time, and a level's later steps often have more of them in the world at once than any
// earlier one. Each new high would otherwise take from the heap in the middle of play: Bullet's
// broadphase proxies and tree nodes, the layer trees' nodes, own objects for triggers, Bullet's
// lists of objects, islands and solver bodies, the crowd's lists.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Bullet asks for its broadphase proxies and tree nodes aligned to 16 bytes.
constexpr std::size_t kBulletAlignment = 16;

// A box in a bounding-volume tree takes two nodes: its leaf and the branch above it.
void ReserveTreeNodes(int boxes) {
    BulletMemory::Reserve(sizeof(btDbvtNode), kBulletAlignment, 2 * boxes);
}

// An object in Bullet's broadphase takes its proxy and its box in the broadphase's tree.
void ReserveBroadphase(int objects) {
    BulletMemory::Reserve(sizeof(btDbvtProxy), kBulletAlignment, objects);
    ReserveTreeNodes(objects);
}

void Count(std::size_t& n, int change) {
    n = change >= 0 ? n + std::size_t(change) : n - std::min(n, std::size_t(-change));
}

}  // namespace

void PhysicsWorld::ReserveForBodies(int change) {
    ReserveBroadphase(change);
    if (change > 0) ReserveBulletLists();
}

void PhysicsWorld::ReserveForColliders(int change, Collider::WorldRole role) {
    ReserveTreeNodes(change);  // its box in the layer trees
    if (role != Collider::WorldRole::OwnTrigger && role != Collider::WorldRole::OwnSolid) return;
    // An object ready for each collider that owns one: a pooled trigger joining in play takes
    // a spare one (the spare list has capacity for every collider slot).
    Count(_expectedOwnObjects, change);
    for (; _ownObjects < _expectedOwnObjects; ++_ownObjects)
        _spareObjects.push_back(NewOwnObject());
    for (; _ownObjects > _expectedOwnObjects && !_spareObjects.empty(); --_ownObjects)
        _spareObjects.pop_back();
    if (role != Collider::WorldRole::OwnSolid) return;  // triggers stay out of Bullet's world
    Count(_expectedStaticSolids, change);
    ReserveBroadphase(change);
    if (change > 0) ReserveBulletLists();
}

void PhysicsWorld::ReserveBulletLists() {
    const int objects = int(_expectedBodies + _expectedStaticSolids);
    if (objects <= _bulletCapacity) return;
    // Copies are made one by one: the capacity doubles, so that it is not reserved again for each.
    _bulletCapacity = std::max(objects, 2 * _bulletCapacity);
    _world->Reserve(_bulletCapacity, _bulletCapacity);
    _solver->Reserve(_bulletCapacity);
    _crowd.Reserve(std::size_t(_bulletCapacity));
}

void PhysicsWorld::ReserveSlotLists() {
    // Lists of slots have capacity for every slot, so freeing and taking slots never grows them.
    _freeColliders.reserve(_colliders.capacity());
    _pendingColliders.reserve(_colliders.capacity());
    _spareObjects.reserve(_colliders.capacity());
    _scratchSlots.reserve(_colliders.capacity());
    _freeBodies.reserve(_bodies.capacity());
    _dirtyBodies.reserve(_bodies.capacity());
}

}  // namespace engine
