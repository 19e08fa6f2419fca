// The physics world's step (FixedStep, its phases numbered as in PhysicsWorld.h): the pull of
// Transforms into the world, the push of poses back out, and the draw correction between two
// steps (BeforeDraw).
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_world;

// -- the step -----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt != _stepSeconds) {
        _stepSeconds = dt;
        for (int slot : _liveBodies) _bodies[std::size_t(slot)].rb->SetStepSeconds(dt);
    }
    Flush();  // 1. join and rebuild
    // 2. pull
    NoteLayerChanges();
    PullBodies(true);
    PullColliders();
    Flush();  // shapes whose scale changed
    // 3. trigger search: overlaps at the poses the step starts from, the ones Bullet finds
    // the contacts at
    FindTriggerPairs();
    StepCrowd(dt);                      // 4. crowd step
    _world->stepSimulation(dt, 0, dt);  // 5. Bullet step
    SeparateCrowdFromBodies();          // 6. crowd against bodies
    PushBodies();                       // 7. push
    SendTriggerMessages();              // 8. trigger messages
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

}  // namespace engine
