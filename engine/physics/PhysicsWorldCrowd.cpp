// The physics world's crowd bodies (Rigidbody "crowd"): the engine integrates their motion,
// keeps them apart from one another (CrowdSeparation), and after the Bullet step pushes them
// and the bodies they touch apart along Bullet's contacts.
#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Passes of the separation per step: a second pass settles most of what the first one's
// pushes moved into a neighbour.
constexpr int kSeparationPasses = 2;

}  // namespace

bool PhysicsWorld::IsMovingCrowd(const btCollisionObject* object) const {
    if (object->getUserIndex2() != kCrowdBodyObject) return false;
    return !_bodies[std::size_t(object->getUserIndex())].rb->isKinematic();
}

void PhysicsWorld::PlaceCrowdBody(BodyEntry& b) {
    // Travels there during the step (the pose the step began from stays Bullet's
    // interpolation pose); a body without mass has no inertia to turn with it.
    b.body->setWorldTransform(b.objectFrame * b.offset);
}

void PhysicsWorld::DescribeCrowdShape(BodyEntry& b) {
    b.crowdCentre = glm::vec3(0.0f);
    b.crowdHalfAxis = glm::vec3(0.0f);
    b.crowdRadius = -1.0f;
    if (!b.crowd || b.shapes.empty()) return;
    if (b.shapes.size() == 1) {
        // One shape: the body frame is the shape's own.
        const btCollisionShape& shape = *b.shapes[0];
        if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            b.crowdHalfAxis[capsule.getUpAxis()] = capsule.getHalfHeight();
            b.crowdRadius = capsule.getRadius();
            return;
        }
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            b.crowdRadius = static_cast<const btSphereShape&>(shape).getRadius();
            return;
        }
    }
    // Any other shape is kept apart from the crowd as the ball around it.
    btVector3 centre;
    btScalar radius = 0.0f;
    b.body->getCollisionShape()->getBoundingSphere(centre, radius);
    b.crowdCentre = Glm(centre);
    b.crowdRadius = radius;
}

void PhysicsWorld::ApplyContactResponse(BodyEntry& b) {
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A moving crowd body's contacts are resolved by SeparateCrowdFromBodies, not Bullet's
    // solver; made kinematic, it pushes dynamic bodies through Bullet as any kinematic body.
    if (body.getUserIndex2() == kShapelessBodyObject || (b.crowd && !b.rb->isKinematic()))
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
}

void PhysicsWorld::StepCrowd(float dt) {
    _crowd.Clear();
    const glm::vec3 g = gravity();
    for (std::size_t k = 0; k < _liveBodies.size(); ++k) {
        FetchBodyAhead(k);
        BodyEntry& b = _bodies[std::size_t(_liveBodies[k])];
        b.crowdMember = -1;
        if (!b.inWorld || !b.crowd) continue;
        Rigidbody& rb = *b.rb;
        const glm::vec3 free = rb.freeAxes();
        glm::vec3 p = Glm(b.objectFrame.getOrigin()), v(0.0f);
        if (!rb.isKinematic()) {
            // As Bullet integrates a dynamic body: forces and gravity, then drag, then travel.
            Rigidbody::CrowdMotion& motion = rb.crowdMotion();
            glm::vec3 force = motion.force;
            motion.force = glm::vec3(0.0f);
            if (rb.useGravity()) force += g * rb.mass();
            v = motion.velocity + force * free * (dt / rb.mass());
            if (rb.drag() > 0.0f) v *= std::max(0.0f, 1.0f - rb.drag() * dt);
            motion.velocity = v;
            if (v != glm::vec3(0.0f)) {
                p += v * dt;
                b.objectFrame.setOrigin(Bt(p));
                PlaceCrowdBody(b);
            }
        }
        // Its travel (MovePosition), teleport or drift since the last step counts as moving.
        const bool moved = p != b.crowdRest;
        b.crowdRest = p;
        if (b.crowdRadius < 0.0f) continue;  // no shape: nothing to keep apart
        const btTransform pose = b.objectFrame * b.offset;
        const glm::vec3 centre = Glm(pose * Bt(b.crowdCentre));
        const glm::vec3 half = Glm(pose.getBasis() * Bt(b.crowdHalfAxis));
        CrowdSeparation::Member m;
        m.a = centre - half;
        m.b = centre + half;
        m.radius = b.crowdRadius;
        m.velocity = v;
        m.free = free;
        m.inverseMass = rb.isKinematic() ? 0.0f : 1.0f / rb.mass();
        m.friction = b.body->getFriction();
        m.awake = moved || (b.crowdPushed && !rb.isKinematic());
        b.crowdMember = _crowd.Add(m);
    }
    _crowd.Separate(kSeparationPasses);
    for (int slot : _liveBodies) {
        BodyEntry& b = _bodies[std::size_t(slot)];
        if (b.crowdMember < 0) continue;
        const CrowdSeparation::Member& m = _crowd[b.crowdMember];
        Rigidbody& rb = *b.rb;
        if (!rb.isKinematic()) rb.crowdMotion().velocity = m.velocity;
        b.crowdPushed = m.pushed;
        if (m.shift == glm::vec3(0.0f)) continue;
        b.crowdRest += m.shift;
        b.objectFrame.setOrigin(Bt(b.crowdRest));
        PlaceCrowdBody(b);
    }
}

void PhysicsWorld::SeparateCrowdFromBodies() {
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        const bool crowdIsA = IsMovingCrowd(a);
        if (crowdIsA == IsMovingCrowd(b)) continue;  // no moving crowd body (never two)
        // The contacts were found where the step began: measured again where it ended.
        manifold.refreshContactPoints(a->getWorldTransform(), b->getWorldTransform());
        float depth = 0.0f;
        btVector3 normalOnB(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
            if (-point.getDistance() > depth) {
                depth = -point.getDistance();
                normalOnB = point.m_normalWorldOnB;
            }
        }
        if (depth <= 0.0f) continue;
        // n points from the other object to the crowd body.
        const glm::vec3 n = Glm(crowdIsA ? normalOnB : -normalOnB);
        BodyEntry& crowd = _bodies[std::size_t((crowdIsA ? a : b)->getUserIndex())];
        const btCollisionObject* other = crowdIsA ? b : a;
        // The other side: a dynamic body is pushed too, by its share; static solids and
        // kinematic bodies are not.
        const int otherKind = other->getUserIndex2();
        btRigidBody* otherRigid = otherKind == kBodyObject || otherKind == kKinematicBodyObject
                                      ? _bodies[std::size_t(other->getUserIndex())].body
                                      : nullptr;
        btRigidBody* otherBody = otherKind == kBodyObject ? otherRigid : nullptr;
        Rigidbody& rb = *crowd.rb;
        const float wc = 1.0f / rb.mass(), wo = otherBody ? otherBody->getInvMass() : 0.0f;
        const float w = wc + wo;
        const glm::vec3 freeC = rb.freeAxes();
        const glm::vec3 freeO = otherBody ? Glm(otherBody->getLinearFactor()) : glm::vec3(0.0f);
        const glm::vec3 moveC = n * (depth * wc / w) * freeC;
        crowd.crowdRest += moveC;
        crowd.objectFrame.setOrigin(Bt(crowd.crowdRest));
        crowd.crowdPushed = true;
        PlaceCrowdBody(crowd);
        _world->updateSingleAabb(crowd.body);
        // The speed at which they close is taken out, shared the same way; a kinematic body
        // moving into the crowd body carries it along.
        glm::vec3& vc = rb.crowdMotion().velocity;
        const glm::vec3 vo = otherRigid ? Glm(otherRigid->getLinearVelocity()) : glm::vec3(0.0f);
        const float closing = glm::dot(vc - vo, n);
        if (closing < 0.0f) {
            // As in CrowdSeparation: no bounce, and friction against the sliding.
            const float impulse = -closing / w;
            glm::vec3 change = n * impulse;
            const glm::vec3 relative = vc + n * (impulse * wc) - vo;
            const glm::vec3 sliding = relative - n * glm::dot(relative, n);
            const float speed = glm::length(sliding);
            const float friction = crowd.body->getFriction() * other->getFriction();
            if (speed > 1e-6f)
                change -= sliding * (std::min(speed / w, friction * impulse) / speed);
            vc += change * wc * freeC;
            if (otherBody)
                otherBody->setLinearVelocity(otherBody->getLinearVelocity() -
                                             Bt(change * wo * freeO));
        }
        if (!otherBody) continue;
        btTransform pose = otherBody->getWorldTransform();
        pose.setOrigin(pose.getOrigin() - Bt(n * (depth * wo / w) * freeO));
        otherBody->setWorldTransform(pose);
        _world->updateSingleAabb(otherBody);
    }
}

}  // namespace engine
