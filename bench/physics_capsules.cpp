// The physics layer's cost: 1,000 upright capsules (mass 1, rotation locked but for the
// vertical axis, like the mobs) on a ground box, each chasing a point that circles the field
// and stopping 1.5 units short of it; each capsule carries a trigger sphere on a child object
// (radius 1.2) whose enter and exit messages are counted, and four sphere overlap queries run
// every step. Measured per physics step, in microseconds per body:
//   - ours: whole frames of the engine (one fixed step each): the chasers' FixedUpdate, the
//     step with Transform sync, trigger pairs and messages, the queries;
//   - bare: the same bodies, trigger objects and queries written straight against Bullet: a
//     loop setting velocities, the trigger objects placed on their bodies, one step, a scan
//     of the contact manifolds counting trigger overlaps, four contactTest calls.
// The two run in turn, step by step. The ratio of their medians is the layer's overhead. Also
// printed: heap allocations per frame of ours in the steady state, trigger messages per step
// (ours) and overlapping trigger pairs per step (bare).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

// GCC 12 reports the counter's replaced operator delete as a mismatch wherever it inlines a
// make_unique next to it; the pair is a matching malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kBodies = 1000;
constexpr int kWarmupSteps = 100;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 3.0f;
constexpr float kStopDistance = 1.5f;
constexpr float kSenseRadius = 1.2f;
constexpr float kCapsuleRadius = 0.4f, kCapsuleHeight = 2.0f;
constexpr int kQueries = 4;
constexpr float kQueryRadius = 3.0f;

// The chased point: a circle of radius 20 around the field's centre, one turn in 20 s.
glm::vec3 Target(float t) {
    const float a = t * (2.0f * 3.14159265f / 20.0f);
    return {20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a)};
}
glm::vec3 QueryPoint(float t, int k) {
    return Target(t) + glm::vec3(3.0f * float(k - 1.5f), 1.0f, 2.0f * float(k % 2));
}
glm::vec3 StartPosition(int i) {
    const int side = int(std::ceil(std::sqrt(float(kBodies))));
    return {2.5f * float(i % side - side / 2), 1.0f, 2.5f * float(i / side - side / 2)};
}
// Velocity toward the target along the ground, keeping the body's vertical speed.
glm::vec3 ChaseVelocity(const glm::vec3& at, const glm::vec3& target, float verticalSpeed) {
    glm::vec3 d = target - at;
    d.y = 0.0f;
    const float distance = glm::length(d);
    const glm::vec3 v = distance > kStopDistance ? d * (kSpeed / distance) : glm::vec3(0.0f);
    return {v.x, verticalSpeed, v.z};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// -- ours -----------------------------------------------------------------------------------

class Chaser : public Behaviour {
public:
    Rigidbody* rb = nullptr;
    void Awake() override { rb = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        rb->SetVelocity(ChaseVelocity(rb->position(), Target(Time::time()), rb->velocity().y));
    }
};

long long g_messages = 0;
class Sense : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++g_messages; }
    void OnTriggerExit(Collider&) override { ++g_messages; }
};

class Prober : public Behaviour {
public:
    std::vector<Collider*> found;
    long long hits = 0;
    void FixedUpdate() override {
        for (int k = 0; k < kQueries; ++k)
            hits += long(Physics::OverlapSphere(QueryPoint(Time::time(), k), kQueryRadius, found));
    }
};

// Builds the scene in the current runtime.
void BuildOurs() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < kBodies; ++i) {
        GameObject* mob = GameObject::Create("Mob");
        mob->transform()->SetPosition(StartPosition(i) - glm::vec3(0, 1, 0));
        auto* rb = mob->AddComponent<Rigidbody>();
        rb->SetFreezeRotation(glm::bvec3(true, false, true));
        auto* capsule = mob->AddComponent<CapsuleCollider>();
        capsule->SetRadius(kCapsuleRadius);
        capsule->SetHeight(kCapsuleHeight);
        capsule->SetCenter({0, 1, 0});
        mob->AddComponent<Chaser>();
        GameObject* sense = GameObject::Create("Sense");
        sense->transform()->SetParent(mob->transform(), false);
        sense->transform()->SetLocalPosition({0, 1, 0});
        auto* sphere = sense->AddComponent<SphereCollider>();
        sphere->SetRadius(kSenseRadius);
        sphere->SetIsTrigger(true);
        sense->AddComponent<Sense>();
    }
    GameObject::Create("Prober")->AddComponent<Prober>();
}

// -- bare Bullet ----------------------------------------------------------------------------

// Same pairs as ours: nothing between two static objects nor between a capsule and its own
// trigger (user index: the capsule's number, -1 for the ground).
struct BareFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a->getUserIndex() != b->getUserIndex();
    }
};

struct BareQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*>& found;
    BareQuery(const btCollisionObject* p, std::vector<const btCollisionObject*>& f)
        : probe(p), found(f) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() <= 0.0f)
            found.push_back(w0->getCollisionObject() == probe ? w1->getCollisionObject()
                                                              : w0->getCollisionObject());
        return 0.0f;
    }
};

class BareWorld {
public:
    BareWorld()
        : _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration),
          _groundShape(btVector3(200, 0.5f, 200)),
          _capsuleShape(kCapsuleRadius, kCapsuleHeight - 2.0f * kCapsuleRadius),
          _senseShape(kSenseRadius),
          _probeShape(kQueryRadius) {
        _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
        _world.setGravity(btVector3(0, -9.81f, 0));
        _ground.setCollisionShape(&_groundShape);
        _ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        _ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        _ground.setUserIndex(-1);
        _world.addCollisionObject(&_ground);
        btVector3 inertia;
        _capsuleShape.calculateLocalInertia(1.0f, inertia);
        const float angularDamping = 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep);
        for (int i = 0; i < kBodies; ++i) {
            const glm::vec3 p = StartPosition(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &_capsuleShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setAngularFactor(btVector3(0, 1, 0));
            body->setDamping(0.0f, angularDamping);
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setUserIndex(i);
            _world.addRigidBody(body.get());
            auto sense = std::make_unique<btCollisionObject>();
            sense->setCollisionShape(&_senseShape);
            sense->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            sense->forceActivationState(DISABLE_DEACTIVATION);
            sense->setWorldTransform(body->getWorldTransform());
            sense->setUserIndex(i);
            _world.addCollisionObject(sense.get());
            _bodies.push_back(std::move(body));
            _senses.push_back(std::move(sense));
        }
        _probe.setCollisionShape(&_probeShape);
    }
    ~BareWorld() {
        for (auto& s : _senses) _world.removeCollisionObject(s.get());
        for (auto& b : _bodies) _world.removeRigidBody(b.get());
        _world.removeCollisionObject(&_ground);
    }

    void Step(float t) {
        const glm::vec3 target = Target(t);
        for (auto& body : _bodies) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            const glm::vec3 v =
                ChaseVelocity({p.x(), p.y() - 1.0f, p.z()}, target, body->getLinearVelocity().y());
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        for (std::size_t i = 0; i < _bodies.size(); ++i)
            _senses[i]->setWorldTransform(_bodies[i]->getWorldTransform());
        _world.stepSimulation(kStep, 0, kStep);
        for (int m = 0; m < _dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(m);
            if (manifold->getBody0()->hasContactResponse() &&
                manifold->getBody1()->hasContactResponse())
                continue;
            for (int k = 0; k < manifold->getNumContacts(); ++k)
                if (manifold->getContactPoint(k).getDistance() <= 0.0f) {
                    ++overlaps;
                    break;
                }
        }
        for (int k = 0; k < kQueries; ++k) {
            const glm::vec3 q = QueryPoint(t, k);
            _probe.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(q.x, q.y, q.z)));
            _found.clear();
            BareQuery callback(&_probe, _found);
            _world.contactTest(&_probe, callback);
            hits += long(_found.size());
        }
    }

    long long overlaps = 0, hits = 0;

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    BareFilter _filter;
    btDiscreteDynamicsWorld _world;
    btBoxShape _groundShape;
    btCapsuleShape _capsuleShape;
    btSphereShape _senseShape;
    btSphereShape _probeShape;
    btCollisionObject _ground;
    btCollisionObject _probe;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btCollisionObject>> _senses;
    std::vector<const btCollisionObject*> _found;
};

}  // namespace

int main() {
    // Both worlds step in turn, so a change in the machine's load falls on both alike.
    BareWorld bare;
    Runtime rt;
    BuildOurs();
    std::vector<double> oursUs, bareUs;
    oursUs.reserve(kSteps);
    bareUs.reserve(kSteps);
    long long messagesBefore = 0, allocsBefore = 0, allocsDuring = 0;
    for (int n = 0; n < kWarmupSteps + kSteps; ++n) {
        const bool measured = n >= kWarmupSteps;
        if (n == kWarmupSteps) messagesBefore = g_messages;
        auto t0 = std::chrono::steady_clock::now();
        bare.Step(float(n) * kStep);
        auto t1 = std::chrono::steady_clock::now();
        allocsBefore = bench::Allocations();
        rt.RunFrame(kStep);
        allocsDuring += bench::Allocations() - allocsBefore;
        auto t2 = std::chrono::steady_clock::now();
        if (!measured) {
            allocsDuring = 0;
            continue;
        }
        bareUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        oursUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double ours = Median(oursUs), bareMedian = Median(bareUs);
    std::printf(
        "physics-capsules N=%d steps=%d us_per_body_step=%.3f bare_us_per_body_step=%.3f "
        "overhead_ratio=%.3f allocs_per_step=%.2f trigger_messages_per_step=%.1f "
        "bare_trigger_overlaps_per_step=%.1f\n",
        kBodies, kSteps, ours / kBodies, bareMedian / kBodies, ours / bareMedian,
        double(allocsDuring) / kSteps, double(g_messages - messagesBefore) / kSteps,
        double(bare.overlaps) / (kWarmupSteps + kSteps));
    return 0;
}
