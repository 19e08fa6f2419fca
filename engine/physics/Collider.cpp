/*
 * Keeps a collider's Bullet shape and its place in the physics world in step with its data.
 * Changes drop the cached shape and, while the collider holds a world slot, notify the world;
 * Shape builds a new one on demand. Loading builds the shape early and reserves capacity, which
 * the destructor gives back.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t g_nextCreationOrder = 1;

// Null when no runtime is current or it has no physics world, so callers running during teardown
// must check.
PhysicsWorld* ExistingWorld() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::Collider() : _creationOrder(g_nextCreationOrder++) {}

// Cancels the reservation under the role stored at load, so a trigger flag changed since then
// still lowers the count that was raised.
Collider::~Collider() {
    // OnDisable has taken it out of the world.
    if (_expected != WorldRole::None)
        if (PhysicsWorld* world = ExistingWorld()) world->ExpectColliders(-1, _expected);
}

void Collider::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("isTrigger", _isTrigger);
    v.Field("center", _center);
    if (v.reading()) ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (_center == center) return;
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    _shape.reset();  // out of the world too: the next Shape is made at the new size
    if (_worldSlot < 0) return;
    if (PhysicsWorld* world = ExistingWorld()) world->ColliderChanged(*this);
}

std::shared_ptr<btCollisionShape> Collider::Shape(const glm::vec3& scale) {
    // The scale is compared exactly: any difference makes a new shape, while holders of the old
    // pointer keep the old shape alive.
    if (!_shape || scale != _shapeScale) {
        _shape = MakeShape(scale);
        _shapeScale = scale;
    }
    return _shape;
}

Rigidbody* Collider::attachedRigidbody() const {
    // While in the world, its record decides, even if the parents have changed since.
    if (_worldSlot >= 0)
        if (PhysicsWorld* world = ExistingWorld()) return world->AttachedBody(*this);
    // Not in the world: the body it would move with.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->enabled())
            return rb;
    return nullptr;
}

Collider::Bounds Collider::bounds() const {
    if (_worldSlot < 0) return {};
    PhysicsWorld* world = ExistingWorld();
    return world ? world->BoundsOf(*this) : Bounds{};
}

void Collider::OnDataLoaded() {
    Shape(transform()->lossyScale());
    // A role already set means capacity is already counted; a repeated load must not count it
    // twice.
    if (_expected != WorldRole::None) return;
    PhysicsWorld* world = ExistingWorld();
    if (!world) return;
    // The copy is whole by now: the body it will move with, if any, is above it already.
    bool onBody = false;
    for (const Transform* t = transform(); t && !onBody; t = t->parent())
        onBody = t->gameObject()->GetComponent<Rigidbody>() != nullptr;
    // Trigger is tested first, so a trigger on a body still counts as OwnTrigger.
    _expected = _isTrigger ? WorldRole::OwnTrigger
                : onBody   ? WorldRole::BodyPart
                           : WorldRole::OwnSolid;
    world->ExpectColliders(1, _expected);
}

void Collider::OnEnable() {
    Runtime::Current().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_worldSlot < 0) return;
    if (PhysicsWorld* world = ExistingWorld()) world->RemoveCollider(*this);
    // Cleared even when the world is already gone, so later calls treat the collider as outside
    // it.
    _worldSlot = -1;
}

}  // namespace engine
