#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <tuple>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

// A cast with no length limit reaches this far.
constexpr float kUnlimitedReach = 1e5f;

// Passes over the entries reach each one's Transform (and Rigidbody), which lie scattered
// among the rest of their objects: asked for this many entries ahead, they are in the cache
// when the pass gets there.
constexpr std::size_t kFetchAhead = 8;

// Colliders a body entry has room for (its object's and its children's) before it grows.
constexpr std::size_t kBodyRoom = 4;

// Homes of bodies and of own objects are made at least this many at a time (pooled copies
// are expected one by one as they load).
constexpr std::size_t kHomesPerChunk = 256;

btTransform Frame(const glm::vec3& p, const glm::quat& q) {
    return btTransform(Bt(q), Bt(p));
}

// The shape of a body while it has none of its own.
btCollisionShape* NoShape() {
    static btEmptyShape shape;
    return &shape;
}

// `point` of t's local space carried up the parent chain to `stop`'s local space (exclusive;
// null: the world), with the rotation and scale picked up on the way.
void Compose(const Transform* t, const Transform* stop, glm::vec3 point, glm::vec3& position,
             glm::quat& rotation, glm::vec3& scale) {
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 s(1.0f);
    for (; t && t != stop; t = t->parent()) {
        point = t->localRotation() * (t->localScale() * point) + t->localPosition();
        r = t->localRotation() * r;
        s = t->localScale() * s;
    }
    position = point;
    rotation = r;
    scale = s;
}

// Puts a body at a pose. `smooth` (kinematic moves) leaves the previous pose as the start of
// the step, so Bullet gives the body the velocity of the move and it pushes what it meets.
void Place(btRigidBody& body, const btTransform& pose, bool smooth) {
    body.setWorldTransform(pose);
    if (!smooth) body.setInterpolationWorldTransform(pose);
    // A body without inertia (kinematic, crowd) keeps the zero tensor its last placement
    // gave it: a walker's every step need not turn it.
    if (!smooth || !body.getInvInertiaDiagLocal().isZero()) body.updateInertiaTensor();
}

// Room for this many broadphase pairs and contact manifolds from the start: Bullet grows its
// lists only when one is full, and a horde reaching new highs of contacts would otherwise
// allocate in the middle of play.
constexpr int kRoomForPairs = 1024;

// Bullet's dispatcher with room for kRoomForPairs manifolds.
struct RoomyDispatcher : btCollisionDispatcher {
    explicit RoomyDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        m_manifoldsPtr.reserve(kRoomForPairs);
    }
};

// The pair cache keeps the room of its largest number of pairs: adding as many pairs of
// stand-in proxies and taking them out again gives it that room at once.
void MakeRoomForPairs(btOverlappingPairCache& cache) {
    std::vector<btBroadphaseProxy> proxies(kRoomForPairs + 1);
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = int(i) + 1;
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
    }
    for (std::size_t i = 1; i < proxies.size(); ++i)
        cache.addOverlappingPair(&proxies[0], &proxies[i]);
    for (std::size_t i = 1; i < proxies.size(); ++i)
        cache.removeOverlappingPair(&proxies[0], &proxies[i], nullptr);
}

bool IsBodyKind(int kind) {
    return kind == PhysicsWorld::kBodyObject || kind == PhysicsWorld::kKinematicBodyObject ||
           kind == PhysicsWorld::kShapelessBodyObject || kind == PhysicsWorld::kCrowdBodyObject;
}

}  // namespace

// -- Bullet callbacks -------------------------------------------------------------------------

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

// Collects the collider slots touching the query sphere.
struct PhysicsWorld::OverlapResult : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    uint32_t mask;
    std::vector<int>& found;

    OverlapResult(const PhysicsWorld& w, const btCollisionObject* p, uint32_t m,
                  std::vector<int>& f)
        : world(w), probe(p), mask(m), found(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int kind = o->getUserIndex2();
        if (kind == kShapelessBodyObject) return false;
        if (IsBodyKind(kind)) return true;  // its parts are tested one by one below
        return world.PassesQuery(o->getUserIndex(), mask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        const bool otherIsOne = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            otherIsOne ? w1->getCollisionObject() : w0->getCollisionObject();
        const int slot = world.ColliderAt(other, otherIsOne ? index1 : index0);
        // The contact points of one collider come one after the other: it is listed once.
        if (slot >= 0 && (found.empty() || found.back() != slot) && world.PassesQuery(slot, mask))
            found.push_back(slot);
        return 0.0f;
    }
};

// Ray hits: the nearest one, or all of them.
struct PhysicsWorld::RayResult : btCollisionWorld::RayResultCallback {
    const PhysicsWorld& world;
    uint32_t mask;
    btVector3 from, to;
    float reach;
    std::vector<RaycastHit>* all;  // null: keep the nearest only
    RaycastHit nearest;
    bool found = false;

    RayResult(const PhysicsWorld& w, uint32_t m, const btVector3& f, const btVector3& t, float r,
              std::vector<RaycastHit>* a)
        : world(w), mask(m), from(f), to(t), reach(r), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int kind = o->getUserIndex2();
        if (kind == kShapelessBodyObject) return false;
        if (IsBodyKind(kind)) return true;
        return world.PassesQuery(o->getUserIndex(), mask);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // A compound body's part comes as the "triangle index" of the hit.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int slot = world.ColliderAt(r.m_collisionObject, part);
        if (slot < 0 || !world.PassesQuery(slot, mask)) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.length2() > 0.0f) normal.normalize();
        RaycastHit hit;
        hit.point = Glm(from.lerp(to, r.m_hitFraction));
        hit.normal = Glm(normal);
        hit.distance = reach * r.m_hitFraction;
        hit.collider = world._colliders[std::size_t(slot)].collider;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;  // stays 1: every hit along the whole ray
        }
        nearest = hit;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

bool PhysicsWorld::TriggerPair::operator<(const TriggerPair& o) const {
    return std::tie(orderA, orderB, slotA, genA, slotB, genB) <
           std::tie(o.orderA, o.orderB, o.slotA, o.genA, o.slotB, o.genB);
}

bool PhysicsWorld::TriggerPair::operator==(const TriggerPair& o) const {
    return orderA == o.orderA && orderB == o.orderB && slotA == o.slotA && genA == o.genA &&
           slotB == o.slotB && genB == o.genB;
}

// -- creation -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : _filter(std::make_unique<OverlapFilter>()),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<RoomyDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<RoomySolver>()),
      _world(std::make_unique<RoomyDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                  _solver.get(), _configuration.get())),
      _probeShape(std::make_unique<btSphereShape>(1.0f)),
      _probe(std::make_unique<btCollisionObject>()),
      _stepSeconds(Time::fixedDeltaTime()),
      _matrix(LayerMatrix::FromSettings()) {
    // Bullet's memory comes from kept blocks (BulletMemory); naming it here links it in.
    static_cast<void>(BulletMemory::Installed());
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    MakeRoomForPairs(*_broadphase->getOverlappingPairCache());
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
    // Free entries made ahead, each with room for the colliders of a usual body (and keeping
    // it, see RemoveBody): a body joining in play, also for the first time, takes one and
    // grows nothing.
    const std::size_t first = _bodies.size();
    _bodies.resize(first + std::max<std::size_t>(count, 1));
    // The entries may have moved: their watched bodies mark them where they are now.
    for (int slot : _liveBodies) WatchBody(_bodies[std::size_t(slot)], true);
    for (std::size_t i = first; i < _bodies.size(); ++i) {
        BodyEntry& b = _bodies[i];
        b.generation = 1;
        b.home = NewBodyHome(_bodies.size() - i);
        b.colliders.reserve(kBodyRoom);
        b.parts.reserve(kBodyRoom);
        b.shapes.reserve(kBodyRoom);
    }
    _liveBodies.reserve(_bodies.size());
    ReserveSlotLists();
    // Behind the slots freed so far (those are taken again first), the lowest nearest them.
    const std::size_t added = _bodies.size() - first;
    _freeBodies.insert(_freeBodies.begin(), added, 0);
    for (std::size_t k = 0; k < added; ++k) _freeBodies[k] = int(_bodies.size() - 1 - k);
}

PhysicsWorld::BodyHome* PhysicsWorld::NewBodyHome(std::size_t stillToCome) {
    if (_homesLeft == 0) {
        _homeChunkSize = std::max(stillToCome, kHomesPerChunk);
        _homesLeft = _homeChunkSize;
        _bodyHomes.push_back(std::make_unique<BodyHome[]>(_homeChunkSize));
    }
    return &_bodyHomes.back()[_homeChunkSize - _homesLeft--];
}

btCollisionShape* PhysicsWorld::ShapeRoom::Take(btCollisionShape& shape) {
    Drop();
    if (typeid(shape) == typeid(btCapsuleShape))
        copy = new (bytes) btCapsuleShape(static_cast<const btCapsuleShape&>(shape));
    else if (typeid(shape) == typeid(btSphereShape))
        copy = new (bytes) btSphereShape(static_cast<const btSphereShape&>(shape));
    else if (typeid(shape) == typeid(btBoxShape))
        copy = new (bytes) btBoxShape(static_cast<const btBoxShape&>(shape));
    return copy ? copy : &shape;
}

void PhysicsWorld::ShapeRoom::Drop() {
    if (copy) copy->~btCollisionShape();
    copy = nullptr;
}

PhysicsWorld::ObjectHome& PhysicsWorld::HomeOf(btCollisionObject& object) {
    static_assert(offsetof(ObjectHome, object) == 0, "an own object opens its home");
    return *reinterpret_cast<ObjectHome*>(&object);
}

void PhysicsWorld::HomeReturn::operator()(btCollisionObject* object) const {
    ObjectHome& home = HomeOf(*object);
    object->~btCollisionObject();
    home.shape.Drop();
    freeHomes->push_back(&home);  // has room for every home
}

PhysicsWorld::OwnObject PhysicsWorld::NewOwnObject() {
    if (_freeObjectHomes.empty()) {
        _objectHomes.push_back(std::make_unique<ObjectHome[]>(kHomesPerChunk));
        _freeObjectHomes.reserve(_objectHomes.size() * kHomesPerChunk);
        // Taken from the back: the lowest first.
        for (std::size_t i = kHomesPerChunk; i-- > 0;)
            _freeObjectHomes.push_back(&_objectHomes.back()[i]);
    }
    ObjectHome* home = _freeObjectHomes.back();
    _freeObjectHomes.pop_back();
    return OwnObject(new (home->object) btCollisionObject(), HomeReturn(&_freeObjectHomes));
}

void PhysicsWorld::ExpectColliders(int change, Collider::WorldRoom room) {
    if (change < 0) {
        _expectedColliders -= std::min(_expectedColliders, std::size_t(-change));
        KeepColliderRoom(change, room);
        return;
    }
    _expectedColliders += std::size_t(change);
    if (_expectedColliders > _colliders.capacity()) {
        _colliders.reserve(std::max(_expectedColliders, 2 * _colliders.capacity()));
        ReservePairs(_colliders.capacity());
        ReserveSlotLists();
    }
    KeepColliderRoom(change, room);
}

void PhysicsWorld::ExpectBodies(int change) {
    if (change < 0) {
        _expectedBodies -= std::min(_expectedBodies, std::size_t(-change));
        KeepBodyRoom(change);
        return;
    }
    _expectedBodies += std::size_t(change);
    if (_expectedBodies > _bodies.size()) AddBodyEntries(_expectedBodies - _bodies.size());
    KeepBodyRoom(change);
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
        b.home->shape.Drop();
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
    rb.LendBody(b.home->body);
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
    b.home->shape.Drop();
    rb.TakeBodyBack();
    WatchBody(b, false);
    rb.transform()->ClearDrawCorrection();
    // Its colliders look for another body (an ancestor's) or become static.
    _detachScratch = b.colliders;
    for (int cs : _detachScratch) Detach(cs);
    // The slot starts over, but keeps the room of its lists for the next body it takes (pooled
    // objects leave and come back all the time).
    BodyEntry next;
    next.generation = b.generation + 1;
    next.home = b.home;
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

void PhysicsWorld::ReserveSlotLists() {
    // Lists of slots have room for every slot, so freeing and taking slots never grows them.
    _freeColliders.reserve(_colliders.capacity());
    _pendingColliders.reserve(_colliders.capacity());
    _spareObjects.reserve(_colliders.capacity());
    _scratchSlots.reserve(_colliders.capacity());
    _freeBodies.reserve(_bodies.capacity());
    _dirtyBodies.reserve(_bodies.capacity());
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

// -- structure ----------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    if (!_structureDirty) return;
    _structureDirty = false;
    // Bodies enabled since the last flush already have their slots, so every waiting collider
    // finds the body it belongs to.
    for (std::size_t i = 0; i < _pendingColliders.size(); ++i) {
        const int slot = _pendingColliders[i];
        const ColliderEntry& e = _colliders[std::size_t(slot)];
        if (e.collider && e.pending) ResolvePending(slot);
    }
    _pendingColliders.clear();
    for (std::size_t i = 0; i < _dirtyBodies.size(); ++i) {
        const int slot = _dirtyBodies[i];
        const BodyEntry& b = _bodies[std::size_t(slot)];
        if (b.rb && b.dirty) Rebuild(slot);
    }
    _dirtyBodies.clear();
}

int PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent())
        if (const Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
            rb && rb->worldSlot() >= 0)
            return rb->worldSlot();
    return -1;
}

void PhysicsWorld::ResolvePending(int slot) {
    ColliderEntry& e = _colliders[std::size_t(slot)];
    e.pending = false;
    e.trigger = e.collider->isTrigger();
    e.center = e.collider->center();
    e.body = FindBodyFor(*e.collider);
    e.child = -1;
    WatchCollider(e, true);
    if (e.body >= 0) {
        std::vector<int>& colliders = _bodies[std::size_t(e.body)].colliders;
        colliders.push_back(slot);
        // Room to copy them when the body leaves the world (RemoveBody), made as it grows.
        if (_detachScratch.capacity() < colliders.size())
            _detachScratch.reserve(colliders.capacity());
        if (!e.trigger) {
            MarkBodyDirty(e.body);  // becomes part of the body's shape when it is rebuilt
            return;
        }
    }
    MakeOwnObject(slot);
}

void PhysicsWorld::MakeOwnObject(int slot) {
    ColliderEntry& e = _colliders[std::size_t(slot)];
    glm::vec3 scale;
    ColliderFrame(e, e.local, scale);
    e.scale = scale;
    e.shape = e.collider->Shape(scale);
    // Every field it uses is set below, so an object another collider left behind will do.
    OwnObject object;
    if (_spareObjects.empty()) {
        object = NewOwnObject();
        ++_ownObjects;
    } else {
        object = std::move(_spareObjects.back());
        _spareObjects.pop_back();
    }
    // It collides with a copy of its shape beside it (one another collider left behind goes).
    object->setCollisionShape(HomeOf(*object).shape.Take(*e.shape));
    int flags =
        e.body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->forceActivationState(DISABLE_DEACTIVATION);
    object->setUserIndex(slot);
    object->setUserIndex2(e.trigger ? kTriggerObject : kSolidObject);
    object->setUserIndex3(e.body);
    // Placed from the Transforms now; a collider on a body then follows the body every step.
    glm::vec3 p;
    glm::quat q;
    glm::vec3 s;
    Compose(e.transform, nullptr, e.center, p, q, s);
    object->setWorldTransform(Frame(p, q));
    e.layer = e.collider->gameObject()->layer();
    // Triggers stay out of the Bullet world: their pairs come from the layer trees.
    if (!e.trigger) JoinBulletWorld(*object, e.layer);
    e.object = std::move(object);
    PlaceLeaf(slot);  // at once, so that queries find it before the next step
}

void PhysicsWorld::JoinBulletWorld(btCollisionObject& object, int layer) {
    const int group = int(1u << layer), mask = int(_matrix.contacts[std::size_t(layer)]);
    if (auto* body = btRigidBody::upcast(&object))
        _world->addRigidBody(body, group, mask);
    else
        _world->addCollisionObject(&object, group, mask);
}

void PhysicsWorld::LeaveBulletWorld(btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    if (auto* body = btRigidBody::upcast(&object))
        _world->removeRigidBody(body);
    else
        _world->removeCollisionObject(&object);
}

bool PhysicsWorld::ShapeAndPose(const ColliderEntry& e, const btCollisionShape*& shape,
                                btTransform& pose) const {
    if (e.object) {
        shape = e.object->getCollisionShape();
        pose = e.object->getWorldTransform();
        return true;
    }
    if (e.body < 0 || e.child < 0) return false;
    const BodyEntry& b = _bodies[std::size_t(e.body)];
    if (std::size_t(e.child) >= b.shapes.size()) return false;
    // A body of one shape: the one it collides with (its copy beside the body).
    shape = b.compound ? b.shapes[std::size_t(e.child)].get() : b.body->getCollisionShape();
    pose = b.body->getWorldTransform();
    if (b.compound) pose = pose * b.compound->getChildTransform(e.child);
    return true;
}

void PhysicsWorld::PlaceLeaf(int slot) {
    ColliderEntry& e = _colliders[std::size_t(slot)];
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapeAndPose(e, shape, pose)) {
        _trees.Remove(e.leaf);
        return;
    }
    const int layer = e.layer;
    // A collider that has not moved keeps its box (a crowd at rest costs nothing here).
    const bool moved = !(pose == e.leafPose);
    e.leafShape = shape;
    e.leafPose = pose;
    if (e.leaf.node && e.leaf.layer == layer && !moved) return;
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    _trees.Place(e.leaf, slot, layer, e.trigger, lo, hi);
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    _matrix = matrix;
    // Every solid joins again under the new filter, which drops the pairs it now rules out.
    for (ColliderEntry& e : _colliders)
        if (e.object && e.object->getBroadphaseHandle()) {
            LeaveBulletWorld(*e.object);
            JoinBulletWorld(*e.object, e.layer);
        }
    for (int slot : _liveBodies)
        if (const BodyEntry& b = _bodies[std::size_t(slot)]; b.inWorld) {
            LeaveBulletWorld(b.rb->body());
            JoinBulletWorld(b.rb->body(), b.layer);
        }
}

void PhysicsWorld::Detach(int slot) {
    ColliderEntry& e = _colliders[std::size_t(slot)];
    WatchCollider(e, false);
    _trees.Remove(e.leaf);
    if (e.object) {
        LeaveBulletWorld(*e.object);
        _spareObjects.push_back(std::move(e.object));
        e.shape.reset();
    }
    if (e.body >= 0) {
        BodyEntry& b = _bodies[std::size_t(e.body)];
        std::erase(b.colliders, slot);
        if (!e.trigger) {
            // Its shape stays in the body until the rebuild; nothing maps to it meanwhile.
            std::replace(b.parts.begin(), b.parts.end(), slot, -1);
            MarkBodyDirty(e.body);
        }
    }
    e.body = -1;
    e.child = -1;
    if (!e.pending) {
        e.pending = true;
        _pendingColliders.push_back(slot);
    }
    _structureDirty = true;
}

void PhysicsWorld::Rebuild(int bodySlot) {
    BodyEntry& b = _bodies[std::size_t(bodySlot)];
    Rigidbody& rb = *b.rb;
    btRigidBody& body = rb.body();
    b.dirty = false;
    const btTransform objectFrame =
        b.fresh ? Frame(rb.transform()->position(), rb.transform()->rotation()) : b.objectFrame;
    if (b.inWorld) {
        _world->removeRigidBody(&body);
        b.inWorld = false;
    }
    body.setCollisionShape(NoShape());
    b.home->shape.Drop();
    b.compound.reset();
    b.shapes.clear();
    b.parts.clear();
    for (int cs : b.colliders) {
        ColliderEntry& e = _colliders[std::size_t(cs)];
        if (e.trigger) continue;
        ColliderFrame(e, e.local, e.scale);
        e.layer = e.collider->gameObject()->layer();
        e.child = int(b.parts.size());
        b.shapes.push_back(e.collider->Shape(e.scale));
        b.parts.push_back(cs);
    }
    int kind = rb.isCrowd()       ? kCrowdBodyObject
               : rb.isKinematic() ? kKinematicBodyObject
                                  : kBodyObject;
    b.offset.setIdentity();
    if (b.shapes.empty()) {
        kind = kShapelessBodyObject;
    } else if (b.shapes.size() == 1) {
        // One shape: the body sits at the shape's centre, which is its centre of mass.
        // The shape's copy in the body's home is read beside the body by every pass.
        b.offset = _colliders[std::size_t(b.parts[0])].local;
        body.setCollisionShape(b.home->shape.Take(*b.shapes[0]));
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, int(b.shapes.size()));
        for (std::size_t i = 0; i < b.shapes.size(); ++i)
            b.compound->addChildShape(_colliders[std::size_t(b.parts[i])].local, b.shapes[i].get());
        body.setCollisionShape(b.compound.get());
    }
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (kind == kBodyObject) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    rb.ApplyBodySettings(Glm(inertia), _stepSeconds);
    body.setUserIndex(bodySlot);
    body.setUserIndex2(kind);
    b.crowd = rb.isCrowd();
    b.kinematic = rb.isKinematic();
    DescribeCrowdShape(b);
    ApplyContactResponse(b);
    body.setUserIndex3(bodySlot);
    Place(body, objectFrame * b.offset, false);
    b.objectFrame = objectFrame;
    b.crowdRest = Glm(objectFrame.getOrigin());
    b.crowdPushed = true;
    if (b.fresh) {
        b.fresh = false;
        b.syncedPosition = rb.transform()->position();
        b.syncedRotation = rb.transform()->rotation();
        b.syncedFrame = b.drawFrom = objectFrame;
    }
    b.layer = rb.gameObject()->layer();
    JoinBulletWorld(body, b.layer);
    b.inWorld = true;
}

void PhysicsWorld::ColliderFrame(const ColliderEntry& e, btTransform& frame,
                                 glm::vec3& scale) const {
    glm::vec3 p;
    glm::quat q;
    if (e.body >= 0) {
        // In the body object's own (unscaled) frame: the object's scale applies to the offset.
        // (A collider on the body's own object reads no Transform but the body's.)
        const Transform* bt = _bodies[std::size_t(e.body)].transform;
        Compose(e.transform, bt, e.center, p, q, scale);
        const glm::vec3 bodyScale = bt->lossyScale();
        p *= bodyScale;
        scale *= bodyScale;
    } else {
        Compose(e.transform, nullptr, e.center, p, q, scale);
    }
    frame = Frame(p, q);
}

// -- each step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt != _stepSeconds) {
        _stepSeconds = dt;
        for (int slot : _liveBodies) _bodies[std::size_t(slot)].rb->SetStepSeconds(dt);
    }
    Flush();
    NoteLayerChanges();
    PullBodies(true);
    PullColliders();
    Flush();  // shapes whose scale changed
    // Overlaps at the poses the step starts from, the ones Bullet finds the contacts at.
    FindTriggerPairs();
    StepCrowd(dt);
    _world->stepSimulation(dt, 0, dt);
    SeparateCrowdFromBodies();
    PushBodies();
    SendTriggerMessages();
}

void PhysicsWorld::BeforeDraw(float stepFraction) {
    for (std::size_t k = 0; k < _liveBodies.size(); ++k) {
        FetchBodyAhead(k);
        BodyEntry& b = _bodies[std::size_t(_liveBodies[k])];
        Transform* t = b.transform;
        // Did not move in the step, or moved by code since: drawn where it is. A body at rest
        // whose correction is already cleared is not looked at (its Transform stays cold).
        if (!b.inWorld || b.drawFrom == b.objectFrame || t->position() != b.syncedPosition) {
            if (b.drawCorrected) t->ClearDrawCorrection();
            b.drawCorrected = false;
            continue;
        }
        b.drawCorrected = true;
        const glm::vec3 from = Glm(b.drawFrom.getOrigin()), to = Glm(b.objectFrame.getOrigin());
        const glm::vec3 drawnAt = glm::mix(from, to, stepFraction);
        if (t->rotation() != b.syncedRotation ||
            b.drawFrom.getBasis() == b.objectFrame.getBasis()) {
            // Turned by code since the step (a hero facing its target every frame), or not
            // turned in the step at all (a walker): drawn with the Transform's rotation, on its
            // way between the two step positions.
            t->SetDrawCorrection(glm::translate(glm::mat4(1.0f), drawnAt - to));
            continue;
        }
        const glm::quat turnFrom = Glm(b.drawFrom.getRotation());
        const glm::quat turnTo = Glm(b.objectFrame.getRotation());
        const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), drawnAt) *
                                glm::mat4_cast(glm::slerp(turnFrom, turnTo, stepFraction));
        const glm::mat4 simulated = glm::translate(glm::mat4(1.0f), to) * glm::mat4_cast(turnTo);
        t->SetDrawCorrection(drawn * glm::inverse(simulated));
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    NoteLayerChanges();
    PullBodies(false);
    PullColliders();
    Flush();
    for (std::size_t i = 0; i < _colliders.size(); ++i)
        if (_colliders[i].object) PlaceLeaf(int(i));
}

void PhysicsWorld::NoteLayerChanges() {
    const uint64_t changes = GameObject::layerChanges();
    _layersMoved = changes != _layerChangesSeen;
    _layerChangesSeen = changes;
}

void PhysicsWorld::FetchBodyAhead(std::size_t k, bool onlyChanged) const {
    // Two stages: the entry further ahead, then what the one nearer ahead points to (it has
    // arrived by now).
    if (k + 2 * kFetchAhead < _liveBodies.size())
        __builtin_prefetch(&_bodies[std::size_t(_liveBodies[k + 2 * kFetchAhead])]);
    if (k + kFetchAhead >= _liveBodies.size()) return;
    const BodyEntry& b = _bodies[std::size_t(_liveBodies[k + kFetchAhead])];
    if (onlyChanged && !_layersMoved && b.changes == 0) return;
    b.transform->Prefetch();
    b.rb->Prefetch();
}

void PhysicsWorld::FetchColliderAhead(std::size_t i) const {
    if (i + kFetchAhead >= _colliders.size()) return;
    const ColliderEntry& e = _colliders[i + kFetchAhead];
    if (e.transform && !PlaceUnchanged(e)) e.transform->Prefetch();
}

bool PhysicsWorld::OnBodyObject(const ColliderEntry& e) const {
    return e.body >= 0 && e.transform == _bodies[std::size_t(e.body)].transform;
}

bool PhysicsWorld::PlaceUnchanged(const ColliderEntry& e) const {
    // Its place (in its body's frame, or in the world without a body) changes with its own
    // Transform and those between it and its body, which mark a watching collider, and with
    // its body's scale, which the pull compares; a move or a turn of the body changes nothing
    // here. A collider on its body's own object has only the body's scale to follow. A layer
    // changed somewhere: every collider looks at its own.
    if (_layersMoved) return false;
    const bool bodyUnchanged =
        e.body < 0 || !(_bodies[std::size_t(e.body)].pulledChanges & kScaleChanged);
    if (e.watching) return e.changes == 0 && bodyUnchanged;
    return OnBodyObject(e) && bodyUnchanged;
}

void PhysicsWorld::WatchCollider(ColliderEntry& e, bool watch) {
    Transform* t = e.transform;
    if (!watch) {
        if (e.watching && t->changeMark(Transform::kColliderWatcher) == &e.changes)
            t->SetChangeMark(Transform::kColliderWatcher, nullptr);
        e.watching = false;
        return;
    }
    if (e.watching || OnBodyObject(e) || t->changeMark(Transform::kColliderWatcher)) return;
    e.watching = true;
    e.changes = kAllChanges;
    t->SetChangeMark(Transform::kColliderWatcher, &e.changes);
}

void PhysicsWorld::PullBodies(bool takeMoves) {
    for (std::size_t k = 0; k < _liveBodies.size(); ++k) {
        FetchBodyAhead(k, true);
        BodyEntry& b = _bodies[std::size_t(_liveBodies[k])];
        b.pulledChanges = _layersMoved || !b.inWorld ? kAllChanges : b.changes;
        if (!b.inWorld) continue;
        if (takeMoves) b.drawFrom = b.objectFrame;  // where this step starts, as drawn
        // Neither moved by code nor asked to move since the last look, and no layer changed:
        // nothing to read (a horde at rest).
        if (b.pulledChanges == 0) continue;
        // Cleared before the values are read: a change from here on marks it again.
        b.changes = takeMoves ? 0 : b.changes & Rigidbody::kMoveMark;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (const int layer = _layersMoved ? rb.gameObject()->layer() : b.layer; layer != b.layer) {
            LeaveBulletWorld(body);
            b.layer = layer;
            JoinBulletWorld(body, layer);
        }
        const Transform* t = b.transform;
        const glm::vec3 p = t->position();
        const glm::quat q = t->rotation();
        if (const glm::vec3 scale = t->lossyScale(); scale != b.pulledScale) {
            b.pulledScale = scale;
            b.pulledChanges |= kScaleChanged;
        }
        const Rigidbody::PendingMove move =
            takeMoves ? rb.TakePendingMove() : Rigidbody::PendingMove{};
        const bool moves = move.position || move.rotation;
        if (p != b.syncedPosition || q != b.syncedRotation) {  // moved by code: teleport
            b.syncedPosition = p;
            b.syncedRotation = q;
            b.objectFrame = Frame(p, q);
            b.syncedFrame = b.drawFrom = b.objectFrame;
            // A move asked for as well (a mob turned by code, walking by MovePosition) starts
            // from here and places the body once.
            if (moves)
                body.setInterpolationWorldTransform(b.objectFrame * b.offset);
            else
                Place(body, b.objectFrame * b.offset, false);
        }
        if (!moves) continue;
        // A move of position alone keeps the frame's turn as it is (not made again from a
        // quaternion read back out of it).
        if (move.position) b.objectFrame.setOrigin(Bt(move.targetPosition));
        if (move.rotation)
            b.objectFrame = Frame(Glm(b.objectFrame.getOrigin()), move.targetRotation);
        // A kinematic or crowd body travels there during the step; a dynamic one is placed
        // there.
        const bool travels = b.kinematic || b.crowd;
        if (!travels) b.drawFrom = b.objectFrame;
        Place(body, b.objectFrame * b.offset, travels);
    }
}

void PhysicsWorld::PullColliders() {
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        FetchColliderAhead(i);
        ColliderEntry& e = _colliders[i];
        if (!e.collider || e.pending) continue;
        if (PlaceUnchanged(e)) {
            if (e.object && e.body >= 0)
                e.object->setWorldTransform(_bodies[std::size_t(e.body)].objectFrame * e.local);
            continue;
        }
        if (e.watching) {
            e.changes = 0;  // before the read: a change from here on marks it again
            // Below another object than its body's: read through, so that a change of any
            // object above it reaches it (and marks it) again.
            const Transform* stop = e.body >= 0 ? _bodies[std::size_t(e.body)].transform : nullptr;
            if (e.transform->parent() != stop) static_cast<void>(e.transform->position());
        }
        btTransform frame;
        glm::vec3 scale;
        ColliderFrame(e, frame, scale);
        if (scale != e.scale) {  // the shape is made again at its new size
            if (e.object)
                Detach(int(i));
            else if (e.body >= 0)
                MarkBodyDirty(e.body);
            continue;
        }
        if (e.object) {
            e.local = frame;
            e.object->setWorldTransform(
                e.body >= 0 ? _bodies[std::size_t(e.body)].objectFrame * frame : frame);
        } else if (e.body >= 0 && e.child >= 0 && !(frame == e.local)) {
            // A solid part moved within its body.
            e.local = frame;
            BodyEntry& b = _bodies[std::size_t(e.body)];
            if (b.compound) {
                b.compound->updateChildTransform(e.child, frame);
            } else {
                b.offset = frame;
                Place(*b.body, b.objectFrame * b.offset, false);
            }
        }
        if (!_layersMoved) continue;
        const int layer = e.collider->gameObject()->layer();
        if (e.object && !e.trigger && layer != e.layer) {  // an own solid joins under it
            LeaveBulletWorld(*e.object);
            JoinBulletWorld(*e.object, layer);
        }
        e.layer = layer;
    }
}

void PhysicsWorld::PushBodies() {
    for (std::size_t k = 0; k < _liveBodies.size(); ++k) {
        FetchBodyAhead(k);
        BodyEntry& b = _bodies[std::size_t(_liveBodies[k])];
        if (!b.inWorld) continue;
        // Bullet moved a dynamic body; a crowd body's pose is the crowd step's.
        if (!b.kinematic && !b.crowd)
            b.objectFrame = b.body->getWorldTransform() * b.offset.inverse();
        // Where its Transform already is (a crowd body at rest): the Transform, and
        // everything under it, stays as it is.
        if (b.objectFrame == b.syncedFrame) continue;
        // Not turned in the step (a crowd body walking): the Transform keeps the very rotation
        // it had, not one read back out of the frame.
        const glm::quat turn = b.objectFrame.getBasis() == b.syncedFrame.getBasis()
                                   ? b.syncedRotation
                                   : Glm(b.objectFrame.getRotation());
        b.syncedFrame = b.objectFrame;
        Transform* t = b.transform;
        t->SetPositionAndRotation(Glm(b.objectFrame.getOrigin()), turn);
        b.syncedPosition = t->position();
        b.syncedRotation = t->rotation();
        b.changes &= ~Transform::kChangeMark;  // its own write: the Transform is as synced
    }
}

int PhysicsWorld::ColliderAt(const btCollisionObject* object, int part) const {
    const int kind = object->getUserIndex2();
    if (kind == kSolidObject || kind == kTriggerObject) return object->getUserIndex();
    if (kind != kBodyObject && kind != kKinematicBodyObject && kind != kCrowdBodyObject) return -1;
    const BodyEntry& b = _bodies[std::size_t(object->getUserIndex())];
    if (part >= 0 && std::size_t(part) < b.parts.size()) return b.parts[std::size_t(part)];
    return b.parts.size() == 1 ? b.parts[0] : -1;
}

bool PhysicsWorld::PassesQuery(int slot, uint32_t layerMask) const {
    const ColliderEntry& e = _colliders[std::size_t(slot)];
    if (!e.collider || (e.trigger && !Physics::queriesHitTriggers)) return false;
    return (layerMask >> e.collider->gameObject()->layer() & 1u) != 0;
}

void PhysicsWorld::FindTriggerPairs() {
    _currentPairs.clear();
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        if (i + kFetchAhead < _colliders.size())
            if (const btCollisionObject* ahead = _colliders[i + kFetchAhead].object.get())
                __builtin_prefetch(&ahead->getWorldTransform());
        const ColliderEntry& e = _colliders[i];
        if (e.collider && !e.pending) PlaceLeaf(int(i));
    }
    const auto consider = [this](int triggerSlot, int otherSlot) {
        AddPairIfOverlapping(triggerSlot, otherSlot);
    };
    const uint32_t triggerLayers = _trees.triggerLayers();
    for (int a = 0; a < 32; ++a) {
        if (!(triggerLayers >> a & 1u)) continue;
        const uint32_t seen = _matrix.sees[std::size_t(a)];
        const uint32_t solids = seen & _trees.solidLayers();
        for (int b = 0; b < 32; ++b)
            if (solids >> b & 1u) _trees.ForEachPair(a, b, false, consider);
        // Two trigger layers once each (a <= b), when each one sees the other.
        const uint32_t triggers = seen & triggerLayers & ~((1u << a) - 1u);
        for (int b = a; b < 32; ++b)
            if ((triggers >> b & 1u) && _matrix.Sees(b, a))
                _trees.ForEachPair(a, b, true, consider);
    }
    std::sort(_currentPairs.begin(), _currentPairs.end());
    _currentPairs.erase(std::unique(_currentPairs.begin(), _currentPairs.end()),
                        _currentPairs.end());
    ReservePairs(_currentPairs.capacity());  // the lists swap: keep their room alike
}

void PhysicsWorld::ReservePairs(std::size_t pairs) {
    // Room for as many pairs as there are colliders, at least: the lists then stop growing
    // once the scene is built, rather than at every new high of overlaps during play.
    if (pairs <= _previousPairs.capacity() && pairs <= _currentPairs.capacity()) return;
    pairs = std::max({pairs, 2 * _previousPairs.capacity(), std::size_t(64)});
    _previousPairs.reserve(pairs);
    _currentPairs.reserve(pairs);
    _events.reserve(2 * pairs);
}

void PhysicsWorld::AddPairIfOverlapping(int ca, int cb) {
    const ColliderEntry& ea = _colliders[std::size_t(ca)];
    const ColliderEntry& eb = _colliders[std::size_t(cb)];
    // A body on one side at least, never two colliders of one body.
    if (ea.body < 0 && eb.body < 0) return;
    if (ea.body == eb.body) return;
    // Both boxes were placed in this step's search, from the shapes and poses kept with them.
    if (!ShapesOverlap(*ea.leafShape, ea.leafPose, *eb.leafShape, eb.leafPose)) return;
    if (ea.order < eb.order)
        _currentPairs.push_back({ea.order, eb.order, ca, cb, ea.generation, eb.generation});
    else
        _currentPairs.push_back({eb.order, ea.order, cb, ca, eb.generation, ea.generation});
}

bool PhysicsWorld::IsCurrent(int slot, uint32_t generation) const {
    const ColliderEntry& e = _colliders[std::size_t(slot)];
    return e.collider && !e.pending && e.generation == generation;
}

void PhysicsWorld::SendTriggerMessages() {
    // Both lists are sorted: walk them together. Pairs that ended first, then pairs that began.
    _events.clear();
    for (int pass = 0; pass < 2; ++pass) {
        const bool enters = pass == 1;
        std::size_t i = 0, j = 0;
        while (i < _previousPairs.size() || j < _currentPairs.size()) {
            if (j == _currentPairs.size() ||
                (i < _previousPairs.size() && _previousPairs[i] < _currentPairs[j])) {
                const TriggerPair& p = _previousPairs[i++];
                // A collider that left the world meanwhile ends its overlaps silently.
                if (!enters && IsCurrent(p.slotA, p.genA) && IsCurrent(p.slotB, p.genB))
                    _events.push_back({p, false});
            } else if (i == _previousPairs.size() || _currentPairs[j] < _previousPairs[i]) {
                if (enters) _events.push_back({_currentPairs[j], true});
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
    }
    _previousPairs.swap(_currentPairs);
    for (std::size_t k = 0; k < _events.size(); ++k) {
        const TriggerEvent ev = _events[k];
        Deliver(ev.pair.slotA, ev.pair.genA, ev.pair.slotB, ev.pair.genB, ev.enter);
        Deliver(ev.pair.slotB, ev.pair.genB, ev.pair.slotA, ev.pair.genA, ev.enter);
    }
}

void PhysicsWorld::Deliver(int slot, uint32_t gen, int otherSlot, uint32_t otherGen, bool enter) {
    // Callbacks may disable, deactivate or add colliders and components: everything is looked
    // up again before each call.
    for (std::size_t i = 0;; ++i) {
        if (!IsCurrent(slot, gen) || !IsCurrent(otherSlot, otherGen)) return;
        Collider* self = _colliders[std::size_t(slot)].collider;
        Collider* other = _colliders[std::size_t(otherSlot)].collider;
        const auto& components = self->gameObject()->components();
        if (i >= components.size()) return;
        Behaviour* b = components[i]->AsBehaviour();
        if (!b) continue;
        if (enter)
            b->OnTriggerEnter(*other);
        else
            b->OnTriggerExit(*other);
    }
}

// -- queries ------------------------------------------------------------------------------------

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                        std::vector<Collider*>& out, uint32_t layerMask) {
    out.clear();
    if (!(radius >= 0.0f)) return 0;
    Flush();
    _probeShape->setUnscaledRadius(radius);
    _probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    _scratchSlots.clear();
    OverlapResult result(*this, _probe.get(), layerMask, _scratchSlots);
    _world->contactTest(_probe.get(), result);
    if (Physics::queriesHitTriggers) {
        const btVector3 reach(radius, radius, radius);
        const btTransform& probePose = _probe->getWorldTransform();
        _trees.ForEachInBox(layerMask, true, Bt(centre) - reach, Bt(centre) + reach, [&](int slot) {
            const btCollisionShape* shape = nullptr;
            btTransform pose;
            if (ShapeAndPose(_colliders[std::size_t(slot)], shape, pose) &&
                ShapesOverlap(*_probeShape, probePose, *shape, pose))
                _scratchSlots.push_back(slot);
        });
    }
    std::sort(_scratchSlots.begin(), _scratchSlots.end(), [this](int a, int b) {
        return _colliders[std::size_t(a)].order < _colliders[std::size_t(b)].order;
    });
    _scratchSlots.erase(std::unique(_scratchSlots.begin(), _scratchSlots.end()),
                        _scratchSlots.end());
    for (int slot : _scratchSlots) out.push_back(_colliders[std::size_t(slot)].collider);
    return out.size();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit* hit) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    Flush();
    const float reach = std::min(maxDistance, kUnlimitedReach);
    const btVector3 from = Bt(origin), to = Bt(origin + direction * (reach / length));
    RayResult result(*this, layerMask, from, to, reach, nullptr);
    CastRay(from, to, layerMask, result);
    if (result.found && hit) *hit = result.nearest;
    return result.found;
}

std::size_t PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance, uint32_t layerMask,
                                     std::vector<RaycastHit>& out) {
    out.clear();
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return 0;
    Flush();
    const float reach = std::min(maxDistance, kUnlimitedReach);
    const btVector3 from = Bt(origin), to = Bt(origin + direction * (reach / length));
    RayResult result(*this, layerMask, from, to, reach, &out);
    CastRay(from, to, layerMask, result);
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationOrder() < b.collider->creationOrder();
    });
    return out.size();
}

void PhysicsWorld::CastRay(const btVector3& from, const btVector3& to, uint32_t layerMask,
                           btCollisionWorld::RayResultCallback& result) {
    _world->rayTest(from, to, result);  // the solids
    if (!Physics::queriesHitTriggers) return;
    const btTransform start(btQuaternion::getIdentity(), from),
        end(btQuaternion::getIdentity(), to);
    _trees.ForEachOnRay(layerMask, true, from, to, [&](int slot) {
        ColliderEntry& e = _colliders[std::size_t(slot)];
        if (e.object)
            btCollisionWorld::rayTestSingle(start, end, e.object.get(),
                                            e.object->getCollisionShape(),
                                            e.object->getWorldTransform(), result);
    });
}

}  // namespace engine
