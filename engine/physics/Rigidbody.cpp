/*
 * Holds a body's settings, velocity and requested moves, and carries them over to a Bullet body
 * built on first need. Setters either refresh damping, locks and gravity in place or, for mass,
 * kinematic and crowd, reapply everything and tell the physics world. MovePosition and
 * MoveRotation only note a move and mark it; the world collects it with TakePendingMove when it
 * pulls bodies at the start of a step. The Bullet body can be lent out as a copy in the world's
 * storage, so changes to it go through body(), which picks the copy in use. A crowd body keeps its
 * force and velocity in _crowdMotion instead.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

STORMLANE_COMPONENT(Rigidbody)

namespace {

// Bullet treats a mass of zero as a body that cannot move, and crowd impulses divide by the mass,
// so it is held just above zero.
constexpr float kMinMass = 1e-7f;

// Null without a current runtime or when it has no physics world, as can happen during loading or
// teardown; callers must check.
PhysicsWorld* ExistingWorld() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}

// Bullet multiplies by these factors, so 0 locks an axis: freezing y alone gives (1, 0, 1).
btVector3 Free(glm::bvec3 frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

// The shape a body has before the world gives it its colliders (and while out of the world).
btCollisionShape* NoShape() {
    // One static shape shared by the bodies that have no other; no body owns or frees it.
    static btEmptyShape shape;
    return &shape;
}

// Bullet damps by (1 - d)^dt per step; drag here takes drag * dt off the velocity per step.
float BulletDamping(float drag, float stepSeconds) {
    // Solves (1 - d)^dt = 1 - drag * dt for d. With drag 2 and a step of 0.02 s, keep is 0.96 and
    // d is 1 - 0.96^50, about 0.87; Bullet's 0.13^0.02 then gives 0.96 again. A drag * dt of 1 or
    // more stops the body within one step. The result depends on the step length, so a new one
    // must come through SetStepSeconds.
    if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    const float keep = std::max(0.0f, 1.0f - drag * stepSeconds);
    return std::clamp(1.0f - std::pow(keep, 1.0f / stepSeconds), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Gives back the count OnDataLoaded added; _expected keeps the two paired when no world was there
// at load.
Rigidbody::~Rigidbody() {
    // OnDisable has taken the body out of the world.
    if (_expected)
        if (PhysicsWorld* world = ExistingWorld()) world->ExpectBodies(-1);
}

void Rigidbody::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.FieldAbove("mass", _mass, 0.0f);
    v.FieldAtLeast("drag", _drag, 0.0f);
    v.FieldAtLeast("angularDrag", _angularDrag, 0.0f);
    v.Field("useGravity", _useGravity);
    v.Field("isKinematic", _isKinematic);
    v.Field("crowd", _crowd);
    v.Field("freezePosition", _freezePosition);
    v.Field("freezeRotation", _freezeRotation);
    // Reading writes the members directly, past the setters, so the mass limit and the update of
    // the Bullet body are made up for here.
    if (v.reading()) {
        _mass = std::max(_mass, kMinMass);
        SettingsChanged();
    }
}

// -- data ---------------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    mass = std::max(mass, kMinMass);
    if (_mass == mass) return;
    _mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    if (_body) ApplyDampingAndLocks();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (_body) ApplyDampingAndLocks();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_body) ApplyDampingAndLocks();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetCrowd(bool crowd) {
    if (_crowd == crowd) return;
    _crowd = crowd;
    // Force and velocity gathered in the former mode must not carry over into the new one.
    _crowdMotion = CrowdMotion{};
    SettingsChanged();
}

glm::vec3 Rigidbody::freeAxes() const {
    return {_freezePosition.x ? 0.0f : 1.0f, _freezePosition.y ? 0.0f : 1.0f,
            _freezePosition.z ? 0.0f : 1.0f};
}

void Rigidbody::SetFreezePosition(glm::bvec3 axes) {
    _freezePosition = axes;
    if (_body) ApplyDampingAndLocks();
}

void Rigidbody::SetFreezeRotation(glm::bvec3 axes) {
    _freezeRotation = axes;
    if (_body) ApplyDampingAndLocks();
}

// The Bullet body is updated at once with the last known inertia; a body in the world is then
// reported through BodyChanged. Drag, gravity and freeze setters skip this and call
// ApplyDampingAndLocks alone.
void Rigidbody::SettingsChanged() {
    if (_body) ApplyBodySettings(_inertia, _stepSeconds);
    if (!inWorld()) return;
    if (PhysicsWorld* world = ExistingWorld()) world->BodyChanged(*this);
}

// -- the Bullet body ------------------------------------------------------------------------------

btRigidBody& Rigidbody::body() {
    // While lent, the copy is the live body and _body is out of date until TakeBodyBack.
    if (_lent) return *_lent;
    if (!_body) {
        btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, NoShape(),
                                                      btVector3(0, 0, 0));
        _body = std::make_unique<btRigidBody>(info);
        _body->setUserPointer(this);
        // Bodies never sleep: a sleeping body would stop reporting contacts and triggers.
        _body->forceActivationState(DISABLE_DEACTIVATION);
        // _body is already set here, so the body() call inside ApplyBodySettings returns it
        // instead of building another.
        ApplyBodySettings(_inertia, _stepSeconds);
    }
    return *_body;
}

void Rigidbody::SetChangeMark(uint8_t* mark) {
    _changes = mark;
    // A move asked for before the mark was attached has marked nothing; without this PullBodies
    // could pass the body over and leave the move waiting.
    if (_changes && (_pendingMove.position || _pendingMove.rotation)) *_changes |= kMoveMark;
}

// The storage must be large enough and aligned for a btRigidBody, and must stay in place until
// TakeBodyBack. A second call during a loan does nothing.
void Rigidbody::LendBody(void* storage) {
    if (_lent) return;
    _lent = new (storage) btRigidBody(body());
}

void Rigidbody::TakeBodyBack() {
    if (!_lent) return;
    *_body = *_lent;
    // The state is copied back first; the destructor is then called by hand, because the memory
    // belongs to the lender and must not be deleted.
    _lent->~btRigidBody();
    _lent = nullptr;
}

void Rigidbody::ApplyBodySettings(const glm::vec3& inertia, float stepSeconds) {
    // Stored before body() is called, since that may build the body and apply these same values
    // from the members.
    _inertia = inertia;
    _stepSeconds = stepSeconds;
    btRigidBody& b = body();
    int flags = b.getCollisionFlags();
    if (_isKinematic) _crowdMotion = CrowdMotion{};
    if (_isKinematic || _crowd) {
        // Bullet's kinematic bodies have no mass: forces and contacts leave them alone (a
        // crowd body is one to Bullet; the world moves it).
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Speed from before the switch is dropped, so a body made dynamic again does not resume
        // it.
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.setMassProps(_mass, Bt(inertia));
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    // Comes after the mass is set, because Bullet turns the gravity acceleration into a force with
    // the body's current mass.
    ApplyDampingAndLocks();
}

void Rigidbody::SetStepSeconds(float stepSeconds) {
    _stepSeconds = stepSeconds;
    if (_body) ApplyDampingAndLocks();
}

void Rigidbody::ApplyDampingAndLocks() {
    btRigidBody& b = body();
    b.setDamping(BulletDamping(_drag, _stepSeconds), BulletDamping(_angularDrag, _stepSeconds));
    b.setLinearFactor(Free(_freezePosition));
    b.setAngularFactor(Free(_freezeRotation));
    // The flag keeps Bullet's world from putting its own gravity on the body, when it joins or
    // when the world's gravity changes; the zero vector clears what the body already had.
    if (_useGravity && !_isKinematic && !_crowd) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        PhysicsWorld* world = ExistingWorld();
        b.setGravity(Bt(world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f)));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

// -- state --------------------------------------------------------------------------------------

glm::vec3 Rigidbody::velocity() const {
    // Kinematic wins over crowd here. Reading never builds a body: without one the velocity is
    // zero.
    if (_crowd && !_isKinematic) return _crowdMotion.velocity;
    return _body ? Glm(current().getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (_isKinematic) return;  // a kinematic body's velocity comes from its moves
    if (_crowd) {
        _crowdMotion.velocity = v * freeAxes();
        return;
    }
    btRigidBody& b = body();
    // setLinearVelocity ignores the locks, so they are multiplied in: (3, 4, 5) with y frozen
    // becomes (3, 0, 5).
    b.setLinearVelocity(Bt(v) * b.getLinearFactor());
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (_crowd) return glm::vec3(0.0f);
    return _body ? Glm(current().getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (_isKinematic || _crowd) return;
    btRigidBody& b = body();
    b.setAngularVelocity(Bt(w) * b.getAngularFactor());
}

glm::vec3 Rigidbody::position() const {
    return transform()->position();
}

glm::quat Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    // The Transform is written first, so the world finds the new pose there when TeleportBody is
    // called. Outside the world the Transform alone changes.
    transform()->SetPosition(p);
    if (inWorld())
        if (PhysicsWorld* world = ExistingWorld()) world->TeleportBody(*this);
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform()->SetRotation(q);
    if (inWorld())
        if (PhysicsWorld* world = ExistingWorld()) world->TeleportBody(*this);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    _pendingMove.position = true;
    // Kept as travel rather than as a target, so calls before the same step add up and a teleport
    // in between is respected. At x = 5, calls for 5.2 and 5.3 make a travel of 0.5 and a target
    // of 5.5; if code then sets x to 10, the target is 10.5.
    _pendingTravel += p - transform()->position();
    if (_changes) *_changes |= kMoveMark;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    _pendingMove.rotation = true;
    // Unlike travel, turns do not add up: the last call before the step wins.
    _pendingMove.targetRotation = glm::normalize(q);
    if (_changes) *_changes |= kMoveMark;
}

// Hands the move over once and clears it, so the next step does not repeat it. targetPosition is
// filled in only when a position was asked for.
Rigidbody::PendingMove Rigidbody::TakePendingMove() {
    PendingMove m = _pendingMove;
    if (m.position) m.targetPosition = transform()->position() + _pendingTravel;
    _pendingMove = PendingMove{};
    _pendingTravel = glm::vec3(0.0f);
    return m;
}

// -- forces -------------------------------------------------------------------------------------

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Outside the world the push is dropped, not kept for later.
    if (!inWorld() || _isKinematic) return;
    if (_crowd) {
        // Force and Acceleration gather in _crowdMotion.force, while the other two change the
        // velocity at once: an impulse of 10 on a mass of 2 adds 5 along its free axes.
        switch (mode) {
            case ForceMode::Force:
                _crowdMotion.force += force;
                break;
            case ForceMode::Acceleration:
                _crowdMotion.force += force * _mass;
                break;
            case ForceMode::Impulse:
                _crowdMotion.velocity += force / _mass * freeAxes();
                break;
            case ForceMode::VelocityChange:
                _crowdMotion.velocity += force * freeAxes();
                break;
        }
        return;
    }
    btRigidBody& b = body();
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(Bt(force) * _mass);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet's apply calls respect the locks themselves; a velocity written directly needs
            // the factor.
            b.setLinearVelocity(b.getLinearVelocity() + Bt(force) * b.getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!inWorld() || _isKinematic || _crowd) return;
    btRigidBody& b = body();
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(Bt(torque));
            break;
        case ForceMode::Acceleration:  // the turn rate one step of it gives, regardless of inertia
            // A torque of 10 with a step of 0.02 s adds 0.2 to the turn rate on a free axis.
            b.setAngularVelocity(b.getAngularVelocity() +
                                 Bt(torque) * _stepSeconds * b.getAngularFactor());
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(Bt(torque));
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + Bt(torque) * b.getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!inWorld() || _isKinematic) return;
    PhysicsWorld* world = ExistingWorld();
    if (!world) return;
    const glm::vec3 centre = world->CentreOfMass(*this);
    const float distance = glm::length(centre - explosionPosition);
    float falloff = 1.0f;
    // Strength falls linearly: at distance 4 of radius 10, 0.6 of the force remains, and at 10 or
    // beyond none. A radius of zero or less means full strength at any distance.
    if (explosionRadius > 0.0f) {
        if (distance >= explosionRadius) return;
        falloff = 1.0f - distance / explosionRadius;
    }
    // The modifier lowers the point the push comes from, tilting it upwards, while the falloff
    // still uses the real position. A body exactly at that point is pushed straight up, avoiding a
    // division by zero.
    glm::vec3 away = centre - (explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    away = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(away * (explosionForce * falloff), mode);
}

// -- lifecycle ----------------------------------------------------------------------------------

void Rigidbody::OnDataLoaded() {
    // Builds the Bullet body at load, so the first enable need not allocate it. The world is told
    // to expect it once, however often data is loaded.
    body();
    if (_expected) return;
    if (PhysicsWorld* world = ExistingWorld()) {
        world->ExpectBodies(1);
        _expected = true;
    }
}

void Rigidbody::OnEnable() {
    Runtime::Current().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // A move or force left from before must not act when the body is enabled again; a crowd body's
    // velocity is kept.
    _pendingMove = PendingMove{};
    _pendingTravel = glm::vec3(0.0f);
    if (_body) body().clearForces();
    _crowdMotion.force = glm::vec3(0.0f);
    if (_worldSlot < 0) return;
    if (PhysicsWorld* world = ExistingWorld()) world->RemoveBody(*this);
    _worldSlot = -1;
}

}  // namespace engine
