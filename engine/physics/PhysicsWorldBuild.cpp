// Building the physics world's structure before a step or a query (Flush): colliders waiting
// to join find their body or get their own object, changed bodies are rebuilt (shape, mass,
// kinematic switch), and the colliders' own objects live in storage the world keeps.
#include <algorithm>
#include <cstddef>
#include <new>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_world;

// -- pending work and rebuild -------------------------------------------------------------------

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
        // Capacity to copy them when the body leaves the world (RemoveBody), made as it grows.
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
    object->setCollisionShape(StorageOf(*object).shape.Take(*e.shape));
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
// -- the colliders' own objects -----------------------------------------------------------------

btCollisionShape* PhysicsWorld::InlineShape::Take(btCollisionShape& shape) {
    Drop();
    if (typeid(shape) == typeid(btCapsuleShape))
        copy = new (bytes) btCapsuleShape(static_cast<const btCapsuleShape&>(shape));
    else if (typeid(shape) == typeid(btSphereShape))
        copy = new (bytes) btSphereShape(static_cast<const btSphereShape&>(shape));
    else if (typeid(shape) == typeid(btBoxShape))
        copy = new (bytes) btBoxShape(static_cast<const btBoxShape&>(shape));
    return copy ? copy : &shape;
}

void PhysicsWorld::InlineShape::Drop() {
    if (copy) copy->~btCollisionShape();
    copy = nullptr;
}

PhysicsWorld::ObjectStorage& PhysicsWorld::StorageOf(btCollisionObject& object) {
    static_assert(offsetof(ObjectStorage, object) == 0, "an own object opens its storage");
    return *reinterpret_cast<ObjectStorage*>(&object);
}

void PhysicsWorld::StorageReturn::operator()(btCollisionObject* object) const {
    ObjectStorage& storage = StorageOf(*object);
    object->~btCollisionObject();
    storage.shape.Drop();
    freeStorage->push_back(&storage);  // has capacity for all of them
}

PhysicsWorld::OwnObject PhysicsWorld::NewOwnObject() {
    if (_freeObjectStorage.empty()) {
        _objectStorageChunks.push_back(std::make_unique<ObjectStorage[]>(kStoragePerChunk));
        _freeObjectStorage.reserve(_objectStorageChunks.size() * kStoragePerChunk);
        // Taken from the back: the lowest first.
        for (std::size_t i = kStoragePerChunk; i-- > 0;)
            _freeObjectStorage.push_back(&_objectStorageChunks.back()[i]);
    }
    ObjectStorage* storage = _freeObjectStorage.back();
    _freeObjectStorage.pop_back();
    return OwnObject(new (storage->object) btCollisionObject(), StorageReturn(&_freeObjectStorage));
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
    b.storage->shape.Drop();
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
        // The shape's copy in the body's storage is read beside the body by every pass.
        b.offset = _colliders[std::size_t(b.parts[0])].local;
        body.setCollisionShape(b.storage->shape.Take(*b.shapes[0]));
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

}  // namespace engine
