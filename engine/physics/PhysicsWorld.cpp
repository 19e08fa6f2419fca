// The physics world's creation and end, its settings, and components joining and leaving it
// (they take a slot and wait for the next flush, PhysicsWorldBuild.cpp). The map of the
// world's files is at the top of PhysicsWorld.h.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/ReservingDispatcher.h"
#include "engine/physics/ReservingDynamicsWorld.h"
#include "engine/physics/ReservingSolver.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_world;

namespace {

// Colliders a body entry has capacity for (its object's and its children's) before it grows.
constexpr std::size_t kBodyColliderCapacity = 4;

}  // namespace

// -- which solids meet --------------------------------------------------------------------------

// Which pairs the broadphase hands to the narrowphase (solids only: triggers are not in the
// Bullet world): the layer matrix must let the two layers touch (each proxy's filter group is
// its layer's bit, its mask the layers it touches), a pair needs a body on at least one side,
// never two parts of the same body, a kinematic body meets only dynamic and crowd bodies, and
// two crowd bodies never meet here (CrowdSeparation keeps them apart).
struct PhysicsWorld::OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int kindA = a->getUserIndex2(), kindB = b->getUserIndex2();
        if (kindA == kShapelessBodyObject || kindB == kShapelessBodyObject) return false;
        const int bodyA = a->getUserIndex3(), bodyB = b->getUserIndex3();
        if (bodyA < 0 && bodyB < 0) return false;
        if (bodyA == bodyB) return false;
        if (kindA == kCrowdBodyObject && kindB == kCrowdBodyObject) return false;
        if (kindA == kKinematicBodyObject &&
            (kindB == kSolidObject || kindB == kKinematicBodyObject))
            return false;
        if (kindB == kKinematicBodyObject && kindA == kSolidObject) return false;
        return true;
    }
};

// -- creation -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : _filter(std::make_unique<OverlapFilter>()),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<ReservingDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<ReservingSolver>()),
      _world(std::make_unique<ReservingDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                      _solver.get(), _configuration.get())),
      _probeShape(std::make_unique<btSphereShape>(1.0f)),
      _probe(std::make_unique<btCollisionObject>()),
      _stepSeconds(Time::fixedDeltaTime()),
      _matrix(LayerMatrix::FromSettings()) {
    // Bullet's memory comes from kept blocks (BulletMemory); naming it here links it in.
    static_cast<void>(BulletMemory::Installed());
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    ReservePairCache(*_broadphase->getOverlappingPairCache());
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // A moving body's box in the broadphase reaches ahead of it by its own half size, so that
    // a body at a walking pace leaves its box (and walks the tree for new neighbours, which in
    // a horde are mostly crowd bodies it never pairs with) about every ten steps, not every step.
    _broadphase->setVelocityPrediction(1.0f);
    _probe->setCollisionShape(_probeShape.get());
    _colliders.reserve(256);
    AddBodyEntries(128);
}

void PhysicsWorld::AddBodyEntries(std::size_t count) {
    // Free entries made ahead, each with capacity for the colliders of a usual body (and keeping
    // it, see RemoveBody): a body joining in play, also for the first time, takes one and
    // grows nothing.
    const std::size_t first = _bodies.size();
    _bodies.resize(first + std::max<std::size_t>(count, 1));
    // The entries may have moved: their watched bodies mark them where they are now.
    for (int slot : _liveBodies) WatchBody(_bodies[std::size_t(slot)], true);
    for (std::size_t i = first; i < _bodies.size(); ++i) {
        BodyEntry& b = _bodies[i];
        b.generation = 1;
        b.storage = NewBodyStorage(_bodies.size() - i);
        b.colliders.reserve(kBodyColliderCapacity);
        b.parts.reserve(kBodyColliderCapacity);
        b.shapes.reserve(kBodyColliderCapacity);
    }
    _liveBodies.reserve(_bodies.size());
    ReserveSlotLists();
    // Behind the slots freed so far (those are taken again first), the lowest nearest them.
    const std::size_t added = _bodies.size() - first;
    _freeBodies.insert(_freeBodies.begin(), added, 0);
    for (std::size_t k = 0; k < added; ++k) _freeBodies[k] = int(_bodies.size() - 1 - k);
}

PhysicsWorld::BodyStorage* PhysicsWorld::NewBodyStorage(std::size_t stillToCome) {
    if (_storageLeft == 0) {
        _storageChunkSize = std::max(stillToCome, kStoragePerChunk);
        _storageLeft = _storageChunkSize;
        _bodyStorageChunks.push_back(std::make_unique<BodyStorage[]>(_storageChunkSize));
    }
    return &_bodyStorageChunks.back()[_storageChunkSize - _storageLeft--];
}
void PhysicsWorld::ExpectColliders(int change, Collider::WorldRole role) {
    if (change < 0) {
        _expectedColliders -= std::min(_expectedColliders, std::size_t(-change));
        ReserveForColliders(change, role);
        return;
    }
    _expectedColliders += std::size_t(change);
    if (_expectedColliders > _colliders.capacity()) {
        _colliders.reserve(std::max(_expectedColliders, 2 * _colliders.capacity()));
        ReservePairs(_colliders.capacity());
        ReserveSlotLists();
    }
    ReserveForColliders(change, role);
}

void PhysicsWorld::ExpectBodies(int change) {
    if (change < 0) {
        _expectedBodies -= std::min(_expectedBodies, std::size_t(-change));
        ReserveForBodies(change);
        return;
    }
    _expectedBodies += std::size_t(change);
    if (_expectedBodies > _bodies.size()) AddBodyEntries(_expectedBodies - _bodies.size());
    ReserveForBodies(change);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; take out whatever is left so Bullet
    // never sees a freed object.
    for (ColliderEntry& e : _colliders) {
        if (e.collider) WatchCollider(e, false);
        if (e.object) LeaveBulletWorld(*e.object);
        _trees.Remove(e.leaf);
        if (e.collider) e.collider->SetWorldSlot(-1);
    }
    for (BodyEntry& b : _bodies) {
        if (!b.rb) continue;
        if (b.inWorld) _world->removeRigidBody(&b.rb->body());
        b.rb->body().setCollisionShape(NoShape());
        b.storage->shape.Drop();
        b.rb->TakeBodyBack();
        WatchBody(b, false);
        b.rb->SetWorldSlot(-1);
    }
}

// -- settings -----------------------------------------------------------------------------------

glm::vec3 PhysicsWorld::gravity() const {
    return Glm(_world->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    _world->setGravity(Bt(g));
    for (int slot : _liveBodies)
        if (Rigidbody* rb = _bodies[std::size_t(slot)].rb;
            rb->useGravity() && !rb->isKinematic() && !rb->isCrowd())
            rb->body().setGravity(Bt(g));
}

// -- components joining and leaving -------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.worldSlot() >= 0) return;
    int slot;
    if (!_freeColliders.empty()) {
        slot = _freeColliders.back();
        _freeColliders.pop_back();
    } else {
        slot = int(_colliders.size());
        const ColliderEntry* before = _colliders.data();
        _colliders.emplace_back();
        _colliders.back().generation = 1;
        // The entries moved: the watching ones are marked where they are now.
        if (_colliders.data() != before)
            for (ColliderEntry& moved : _colliders)
                if (moved.watching)
                    moved.transform->SetChangeMark(Transform::kColliderWatcher, &moved.changes);
        ReservePairs(_colliders.size());
        ReserveSlotLists();
    }
    ColliderEntry& e = _colliders[std::size_t(slot)];
    e.collider = &c;
    e.transform = c.transform();
    e.order = c.creationOrder();
    e.pending = true;
    c.SetWorldSlot(slot);
    _pendingColliders.push_back(slot);
    _structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    const int slot = c.worldSlot();
    if (slot < 0 || std::size_t(slot) >= _colliders.size() ||
        _colliders[std::size_t(slot)].collider != &c)
        return;
    if (!_colliders[std::size_t(slot)].pending) Detach(slot);
    FreeColliderSlot(slot);
    c.SetWorldSlot(-1);
}

void PhysicsWorld::FreeColliderSlot(int slot) {
    ColliderEntry& e = _colliders[std::size_t(slot)];
    WatchCollider(e, false);
    if (e.object) LeaveBulletWorld(*e.object);
    _trees.Remove(e.leaf);
    const uint32_t next = e.generation + 1;
    e = ColliderEntry{};
    e.generation = next;  // pairs and messages naming the old registration are now stale
    _freeColliders.push_back(slot);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    const int slot = c.worldSlot();
    if (slot < 0 || _colliders[std::size_t(slot)].pending) return;  // read when it joins
    // Joins again with its new shape; it keeps its slot, so its overlaps carry on.
    Detach(slot);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.worldSlot() >= 0) return;
    if (_freeBodies.empty()) AddBodyEntries(1);
    const int slot = _freeBodies.back();
    _freeBodies.pop_back();
    BodyEntry& b = _bodies[std::size_t(slot)];
    b.rb = &rb;
    b.transform = rb.transform();
    rb.LendBody(b.storage->body);
    b.body = &rb.body();
    b.changes = kAllChanges;
    WatchBody(b, true);
    _liveBodies.insert(std::lower_bound(_liveBodies.begin(), _liveBodies.end(), slot), slot);
    b.dirty = true;
    b.fresh = true;
    rb.SetWorldSlot(slot);
    _dirtyBodies.push_back(slot);
    _structureDirty = true;
    // Colliders already in the world below this object now move with it.
    _subtreeScratch.clear();
    rb.gameObject()->GetComponentsInChildren<Collider>(_subtreeScratch, true);
    for (Collider* c : _subtreeScratch) {
        const int cs = c->worldSlot();
        if (cs >= 0 && !_colliders[std::size_t(cs)].pending) Detach(cs);
    }
}

void PhysicsWorld::WatchBody(BodyEntry& b, bool watch) {
    b.transform->SetChangeMark(Transform::kBodyWatcher, watch ? &b.changes : nullptr);
    b.rb->SetChangeMark(watch ? &b.changes : nullptr);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    const int slot = rb.worldSlot();
    if (slot < 0 || std::size_t(slot) >= _bodies.size() || _bodies[std::size_t(slot)].rb != &rb)
        return;
    BodyEntry& b = _bodies[std::size_t(slot)];
    if (b.inWorld) _world->removeRigidBody(&rb.body());
    rb.body().setCollisionShape(NoShape());
    b.storage->shape.Drop();
    rb.TakeBodyBack();
    WatchBody(b, false);
    rb.transform()->ClearDrawCorrection();
    // Its colliders look for another body (an ancestor's) or become static.
    _detachScratch = b.colliders;
    for (int cs : _detachScratch) Detach(cs);
    // The slot starts over, but keeps the capacity of its lists for the next body it takes (pooled
    // objects leave and come back all the time).
    BodyEntry next;
    next.generation = b.generation + 1;
    next.storage = b.storage;
    next.colliders.swap(b.colliders);
    next.parts.swap(b.parts);
    next.shapes.swap(b.shapes);
    next.colliders.clear();
    next.parts.clear();
    next.shapes.clear();  // the colliders keep their shapes for when they come back
    b = std::move(next);
    _liveBodies.erase(std::lower_bound(_liveBodies.begin(), _liveBodies.end(), slot));
    _freeBodies.push_back(slot);
    rb.SetWorldSlot(-1);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (rb.worldSlot() < 0) return;
    BodyEntry& b = _bodies[std::size_t(rb.worldSlot())];
    if (b.inWorld && !b.dirty && b.crowd && rb.isCrowd()) {
        // A crowd body's mass and kinematic switch change nothing in Bullet but whether
        // its contacts push the bodies it meets: no rebuild (mobs die and spawn often).
        b.kinematic = rb.isKinematic();
        ApplyContactResponse(b);
        b.crowdPushed = true;
        return;
    }
    MarkBodyDirty(rb.worldSlot());
}

void PhysicsWorld::MarkBodyDirty(int bodySlot) {
    BodyEntry& b = _bodies[std::size_t(bodySlot)];
    if (!b.dirty) {
        b.dirty = true;
        _dirtyBodies.push_back(bodySlot);
    }
    _structureDirty = true;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
    const int slot = c.worldSlot();
    if (slot < 0) return nullptr;
    const ColliderEntry& e = _colliders[std::size_t(slot)];
    const int body = e.pending ? FindBodyFor(c) : e.body;
    return body >= 0 ? _bodies[std::size_t(body)].rb : nullptr;
}

Collider::Bounds PhysicsWorld::BoundsOf(const Collider& c) {
    Flush();
    const int slot = c.worldSlot();
    if (slot < 0) return {};
    const ColliderEntry& e = _colliders[std::size_t(slot)];
    btVector3 lo, hi;
    if (e.object) {
        e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), lo, hi);
    } else if (e.body >= 0 && e.child >= 0) {
        const BodyEntry& b = _bodies[std::size_t(e.body)];
        const btTransform& pose = b.rb->body().getWorldTransform();
        const btCollisionShape& shape = *b.shapes[std::size_t(e.child)];
        shape.getAabb(b.compound ? pose * b.compound->getChildTransform(e.child) : pose, lo, hi);
    } else {
        return {};
    }
    return {Glm(lo), Glm(hi)};
}

void PhysicsWorld::TeleportBody(Rigidbody& rb) {
    const int slot = rb.worldSlot();
    if (slot < 0) return;
    BodyEntry& b = _bodies[std::size_t(slot)];
    if (b.fresh) return;  // it is placed from its Transform when it is built
    const Transform* t = rb.transform();
    b.syncedPosition = t->position();
    b.syncedRotation = t->rotation();
    b.objectFrame = Frame(b.syncedPosition, b.syncedRotation);
    b.syncedFrame = b.drawFrom = b.objectFrame;
    Place(rb.body(), b.objectFrame * b.offset, false);
    for (int cs : b.colliders) {
        ColliderEntry& e = _colliders[std::size_t(cs)];
        if (e.object) e.object->setWorldTransform(b.objectFrame * e.local);
    }
}

glm::vec3 PhysicsWorld::CentreOfMass(Rigidbody& rb) {
    Flush();
    const int slot = rb.worldSlot();
    if (slot < 0 || !_bodies[std::size_t(slot)].inWorld) return rb.transform()->position();
    return Glm(rb.body().getWorldTransform().getOrigin());
}

}  // namespace engine
