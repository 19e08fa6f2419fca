// Rigidbody: force modes, explosion falloff, axis locks (each for plain and crowd bodies),
// kinematic moves (also in the frame code places the body), state kept while the object is
// off, resting on a static box, colliders on children moving with their parent's body, bodies
// and colliders at rest taking every move made of them or of the objects above them.
#include <algorithm>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// A free body of mass 2 without gravity, floating away from everything.
Rigidbody* FloatingBody(const glm::vec3& at, float mass = 2.0f, bool crowd = false) {
    GameObject* go = GameObject::Create("Floating");
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetCrowd(crowd);
    rb->SetUseGravity(false);
    rb->SetMass(mass);
    rb->SetAngularDrag(0.0f);
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    return rb;
}

struct ModeCase {
    ForceMode mode;
    glm::vec3 pushNow;   // velocity change at once (before a step)
    glm::vec3 pushStep;  // velocity change after one step
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirDefinitions) {
    const float dt = Time::fixedDeltaTime();
    const glm::vec3 v(4, 0, -2);  // added with each mode to a body of mass 2
    const ModeCase cases[] = {
        {ForceMode::Impulse, v / 2.0f, v / 2.0f},
        {ForceMode::VelocityChange, v, v},
        {ForceMode::Force, glm::vec3(0), v * dt / 2.0f},
        {ForceMode::Acceleration, glm::vec3(0), v * dt},
    };
    for (bool crowd : {false, true})
        for (const ModeCase& c : cases) {
            SCOPED_TRACE(std::string(crowd ? "crowd, " : "plain, ") + std::to_string(int(c.mode)));
            Rigidbody* rb =
                FloatingBody({crowd ? 50.0f : 0.0f, 0, 100.0f * float(c.mode)}, 2.0f, crowd);
            rb->SetVelocity({1, 0, 0});
            rb->AddForce(v, c.mode);
            const glm::vec3 now = rb->velocity() - glm::vec3(1, 0, 0);
            EXPECT_NEAR(now.x, c.pushNow.x, 1e-5f);
            EXPECT_NEAR(now.z, c.pushNow.z, 1e-5f);
            Step();
            const glm::vec3 after = rb->velocity() - glm::vec3(1, 0, 0);
            EXPECT_NEAR(after.x, c.pushStep.x, 1e-5f);
            EXPECT_NEAR(after.z, c.pushStep.z, 1e-5f);
            Step();  // a force acts for one step only
            EXPECT_NEAR(rb->velocity().x - 1.0f, c.pushStep.x, 1e-5f);
        }
}

TEST_F(RigidbodyTest, FrozenAxesTakeNoVelocityAndKinematicBodiesNoForces) {
    for (bool crowd : {false, true}) {
        SCOPED_TRACE(crowd ? "crowd" : "plain");
        const float z = crowd ? 50.0f : 0.0f;
        Rigidbody* rb = FloatingBody({0, 0, z}, 2.0f, crowd);
        rb->SetFreezePosition({false, true, false});
        rb->SetFreezeRotation(true);
        rb->AddForce({3, 5, 0}, ForceMode::VelocityChange);
        rb->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
        EXPECT_EQ(rb->velocity(), glm::vec3(3, 0, 0));
        EXPECT_EQ(rb->angularVelocity(), glm::vec3(0));
        Step(10);
        EXPECT_EQ(rb->position().y, 0.0f);

        // Made kinematic (a mob dying): nothing but code moves it; made dynamic again (the
        // mob handed out anew), forces do.
        Rigidbody* still = FloatingBody({10, 0, z}, 2.0f, crowd);
        still->SetUseGravity(true);
        still->SetIsKinematic(true);
        still->AddForce({5, 0, 0}, ForceMode::Impulse);
        still->SetVelocity({1, 1, 1});
        Step(10);
        EXPECT_EQ(still->position(), glm::vec3(10, 0, z)) << "no gravity, force or velocity";
        still->SetUseGravity(false);
        still->SetIsKinematic(false);
        still->AddForce({4, 0, 0}, ForceMode::Impulse);
        Step(5);
        EXPECT_NEAR(still->position().x, 10.0f + 2.0f * 5 * Time::fixedDeltaTime(), 1e-4f);
    }
}

TEST_F(RigidbodyTest, ExplosionPushFallsLinearlyToZeroAtTheRadius) {
    const float force = 10.0f, radius = 4.0f, mass = 2.0f, dt = Time::fixedDeltaTime();
    struct Case {
        glm::vec3 offset;  // from the explosion to the body
        float expectedSpeed;
    };
    const Case cases[] = {
        {{1, 0, 0}, force * 0.75f * dt / mass},
        {{0, 0, -2}, force * 0.5f * dt / mass},
        {{0, 3, 0}, force * 0.25f * dt / mass},
        {{4, 0, 0}, 0.0f},               // at the radius: nothing
        {{0, 0, 6}, 0.0f},               // beyond it
        {{0, 0, 0}, force * dt / mass},  // at the centre: full force, straight up
    };
    const glm::vec3 blast(0, 50, 0);
    for (bool crowd : {false, true})
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(crowd ? "crowd, " : "plain, ") + std::to_string(i));
            // Each body far from the others, with its own explosion at the same relative place.
            const glm::vec3 origin(20.0f * float(i), 0, crowd ? 50.0f : 0.0f);
            Rigidbody* rb = FloatingBody(origin + blast + c.offset, mass, crowd);
            rb->AddExplosionForce(force, origin + blast, radius);
            Step();
            const glm::vec3 v = rb->velocity();
            EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-5f);
            if (c.expectedSpeed > 0.0f) {
                const glm::vec3 away =
                    glm::length(c.offset) > 0 ? glm::normalize(c.offset) : glm::vec3(0, 1, 0);
                EXPECT_NEAR(glm::dot(glm::normalize(v), away), 1.0f, 1e-5f);
            }
        }
    // The same push at once, as an impulse.
    for (bool crowd : {false, true}) {
        const float z = crowd ? 50.0f : 0.0f;
        Rigidbody* rb = FloatingBody({0, -50, z}, mass, crowd);
        rb->AddExplosionForce(force, {0, -51, z}, radius, 0.0f, ForceMode::Impulse);
        EXPECT_NEAR(rb->velocity().y, force * 0.75f / mass, 1e-5f);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndItsTransformAndPushesDynamics) {
    GameObject* pusher = Object("Pusher", {0, 0.5f, 0});
    Rigidbody* rb = Body(pusher, true);
    Box(pusher, {1, 1, 1});
    GameObject* crate = Object("Crate", {1.2f, 0.5f, 0});
    Rigidbody* crateRb = Body(crate, false, false);
    Box(crate, {1, 1, 1});
    Step();

    // MovePosition: there after the next step, and the crate in the way is shoved along +x.
    rb->MovePosition({0.5f, 0.5f, 0});
    EXPECT_EQ(pusher->transform()->position(), glm::vec3(0, 0.5f, 0)) << "not before the step";
    Step();
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-5f);
    Step(5);
    EXPECT_GT(crateRb->velocity().x, 0.1f);
    EXPECT_GT(crate->transform()->position().x, 1.3f);

    // Moving its Transform by code: the body follows at the next step (seen by queries).
    pusher->transform()->SetPosition({-10, 0.5f, 0});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject(), pusher);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_EQ(pusher->transform()->position(), glm::vec3(-10, 0.5f, 0));
}

// A mob turns by setting its Transform and walks by MovePosition in the same frame: the body
// starts the step from the pose code gave it, so its kinematic speed is the walk's alone, not
// the jump to where code put it.
TEST_F(RigidbodyTest, ABodyPlacedByCodeAndMovedInOneFrameWalksFromWhereCodePutIt) {
    GameObject* walker = Object("Walker", {0, 0.5f, 0});
    Rigidbody* rb = Body(walker, true);
    Box(walker, {1, 1, 1});
    Step();

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    walker->transform()->SetPositionAndRotation({-10, 0.5f, 0}, turned);
    rb->MovePosition({-9.5f, 0.5f, 0});
    Step();
    const glm::vec3 at = walker->transform()->position();
    EXPECT_NEAR(at.x, -9.5f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::abs(glm::dot(walker->transform()->rotation(), turned)), 1.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 0.5f / Time::fixedDeltaTime(), 1e-2f);
}

// A pooled object's body leaves the world when the object is switched off and joins again
// when it is switched on, while other bodies come and go in between (one takes the slot it
// left): what it had, and what code gave it while it was out, are what it has when it is back.
TEST_F(RigidbodyTest, ABodyKeepsItsStateWhileItsObjectIsOff) {
    const float dt = Time::fixedDeltaTime();
    Rigidbody* pooled = FloatingBody({0, 0, 0});
    pooled->SetVelocity({3, 0, 0});
    Step();
    pooled->gameObject()->SetActive(false);
    EXPECT_NEAR(pooled->velocity().x, 3.0f, 1e-5f);

    Rigidbody* other = FloatingBody({0, 0, 50});  // joins in the slot the pooled body left
    other->SetVelocity({0, 1, 0});
    pooled->SetVelocity({0, 0, -2});
    Step();
    pooled->gameObject()->SetActive(true);
    const glm::vec3 from = pooled->transform()->position();
    Step();
    const glm::vec3 to = pooled->transform()->position();
    EXPECT_NEAR(to.z - from.z, -2.0f * dt, 1e-5f);
    EXPECT_NEAR(to.x - from.x, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(other->velocity() - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

// Drops a ball onto a static box and returns where it ends after `steps`.
glm::vec3 DropBall(Runtime& rt, int steps, glm::vec3* velocity) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0.3f, 3, -0.2f});
    auto* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    rb->SetVelocity({0.5f, 0, 0});
    rb->SetDrag(2.0f);
    for (int i = 0; i < steps; ++i) rt.RunFrame(Time::fixedDeltaTime());
    *velocity = rb->velocity();
    return ball->transform()->position();
}

TEST(RigidbodyRest, ABodyDroppedOnAStaticBoxComesToRestTheSameWayEveryRun) {
    glm::vec3 first, firstVelocity;
    {
        Runtime rt;
        first = DropBall(rt, 250, &firstVelocity);
    }
    EXPECT_NEAR(first.y, 0.5f, 0.02f) << "resting on the top face";
    EXPECT_LT(glm::length(firstVelocity), 0.05f);
    EXPECT_GT(first.x, 0.3f) << "slid a little along its initial velocity";
    glm::vec3 second, secondVelocity;
    {
        Runtime rt;
        second = DropBall(rt, 250, &secondVelocity);
    }
    EXPECT_EQ(first, second) << "the same inputs give the same steps";
    EXPECT_EQ(firstVelocity, secondVelocity);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheParentsBody) {
    GameObject* cart = Object("Cart", {0, 10, 0});
    Rigidbody* rb = Body(cart, false, false);
    GameObject* front = Object("Front", {0, 10, 2}, cart->transform());
    Box(front, {1, 1, 1});
    GameObject* back = Object("Back", {0, 10, -2}, cart->transform());
    Box(back, {1, 1, 1});
    GameObject* sensorObject = Object("Sensor", {0, 10, 4}, cart->transform());
    Sphere(sensorObject, 0.5f, true);
    TriggerLog* sensorLog = Log(sensorObject);
    GameObject* gate = Object("Gate", {6, 10, 4});
    Box(gate, {1, 4, 1}, true);
    TriggerLog* gateLog = Log(gate);

    EXPECT_EQ(front->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(sensorObject->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    rb->SetVelocity({2, 0, 0});  // three seconds at 2 units per second: x = 6
    Step(150);
    const float x = cart->transform()->position().x;
    EXPECT_NEAR(x, 6.0f, 1e-3f);
    EXPECT_NEAR(front->transform()->position().x, x, 1e-4f);

    // Each part is found where the body has taken it, and told apart from the other.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({x, 20, -2}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject(), back);
    EXPECT_EQ(hit.rigidbody(), rb);
    std::vector<Collider*> found;
    Physics::OverlapSphere({x, 10, 2.8f}, 0.4f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), front);
    const Collider::Bounds bounds = front->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(bounds.center().x, x, 1e-3f);
    EXPECT_NEAR(bounds.size().z, 1.0f, 1e-3f);
    // The sensor rode along into the gate.
    EXPECT_EQ(sensorLog->events, Events({"enter Gate"}));
    EXPECT_EQ(gateLog->events, Events({"enter Sensor"}));
}

// The world passes over bodies nothing moved since its last look. Whatever moves a body at
// rest must still reach it: code moving it or any object above it (also twice between two
// steps, or right after a step in which it was moved), a move asked of its Rigidbody, or a
// new scale of its object.
TEST_F(RigidbodyTest, ABodyAtRestTakesEveryMoveOfItsObjectAndOfTheObjectsAboveIt) {
    GameObject* top = Object("Top", {0, 0, 0});
    GameObject* middle = Object("Middle", {0, 0, 0}, top->transform());
    GameObject* crate = Object("Crate", {0, 0.5f, 0}, middle->transform());
    Rigidbody* rb = Body(crate, true);
    Box(crate, {1, 1, 1});
    const auto foundAt = [&](float x) {
        RaycastHit hit;
        return Physics::Raycast(Ray({x, 5, 0}, {0, -1, 0}), hit, 10.0f) &&
               hit.collider->gameObject() == crate;
    };
    Step(3);
    ASSERT_TRUE(foundAt(0.0f));
    struct Move {
        const char* what;
        std::function<void()> make;
        float x;  // where the crate is after the next step
    };
    const Move moves[] = {
        {"its own Transform",
         [&] {
             crate->transform()->SetPosition({4, 0.5f, 0});
         },
         4},
        {"its parent",
         [&] {
             middle->transform()->SetLocalPosition({10, 0, 0});
         },
         14},
        {"the top, twice",
         [&] {
             top->transform()->SetPosition({20, 0, 0});
             top->transform()->SetPosition({30, 0, 0});
         },
         44},
        {"the top again",
         [&] {
             top->transform()->SetPosition({40, 0, 0});
         },
         54},
        {"the parent and the top",
         [&] {
             middle->transform()->SetLocalPosition({0, 0, 0});
             top->transform()->SetPosition({-20, 0, 0});
         },
         -16},
        {"a move asked of its body",
         [&] {
             rb->MovePosition({-30, 0.5f, 0});
         },
         -30},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        Step(3);  // at rest: the world has nothing new to look at
        m.make();
        Step();
        EXPECT_TRUE(foundAt(m.x));
        EXPECT_NEAR(crate->transform()->position().x, m.x, 1e-4f);
    }
    // Its shape follows its object's scale too: three times as tall, its top is 1.5 up.
    Step(3);
    crate->transform()->SetLocalScale({1, 3, 1});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-30, 5, 0}, {0, -1, 0}), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

// Colliders off their body's own object, and colliders with no body, are passed over as well
// while nothing moves them: a move of their own object, of an object between them and their
// body, of the objects above a bodiless one, or the body's scale must still reach them. Two
// colliders on one object both follow.
TEST_F(RigidbodyTest, CollidersAtRestTakeEveryMoveOfTheirObjectsAndOfTheObjectsAboveThem) {
    GameObject* cart = Object("Cart", {0, 0.5f, 0});
    Body(cart, true);
    Box(cart, {1, 1, 1});
    GameObject* arm = Object("Arm", {0, 0.5f, 0}, cart->transform());
    GameObject* hand = Object("Hand", {0, 0.5f, 3}, arm->transform());
    Box(hand, {1, 1, 1});
    Sphere(hand, 0.3f);
    GameObject* wagon = Object("Wagon", {30, 0.5f, 0});  // its one child right below it
    Body(wagon, true);
    GameObject* flag = Object("Flag", {30, 0.5f, 2}, wagon->transform());
    Box(flag, {1, 1, 1});
    GameObject* stand = Object("Stand", {0, 0, 0});
    GameObject* sign = Object("Sign", {0, 0.5f, -5}, stand->transform());
    Box(sign, {1, 1, 1});
    const auto hits = [](GameObject* go, const glm::vec3& above) {
        RaycastHit hit;
        return Physics::Raycast(Ray(above, {0, -1, 0}), hit, 10.0f) &&
               hit.collider->gameObject() == go;
    };
    const auto bothFound = [](GameObject* go, const glm::vec3& at) {
        std::vector<Collider*> found;
        Physics::OverlapSphere(at, 0.1f, found);
        return std::count_if(found.begin(), found.end(),
                             [&](Collider* c) { return c->gameObject() == go; }) == 2;
    };
    Step(3);
    ASSERT_TRUE(hits(hand, {0, 5, 3}));
    ASSERT_TRUE(bothFound(hand, {0, 0.5f, 3}));
    ASSERT_TRUE(hits(sign, {0, 5, -5}));
    struct Move {
        const char* what;
        std::function<void()> make;
        glm::vec3 hand, sign;  // where they are after the next step
        float flagZ = 2.0f;
    };
    const Move moves[] = {
        {"the hand itself",
         [&] {
             hand->transform()->SetLocalPosition({2, 0, 3});
         },
         {2, 0.5f, 3},
         {0, 0.5f, -5}},
        {"the arm between hand and body",
         [&] {
             arm->transform()->SetLocalPosition({4, 0, 0});
         },
         {6, 0.5f, 3},
         {0, 0.5f, -5}},
        {"the arm twice",
         [&] {
             arm->transform()->SetLocalPosition({5, 0, 0});
             arm->transform()->SetLocalPosition({8, 0, 0});
         },
         {10, 0.5f, 3},
         {0, 0.5f, -5}},
        {"the stand of the bodiless sign",
         [&] {
             stand->transform()->SetPosition({-6, 0, 0});
         },
         {10, 0.5f, 3},
         {-6, 0.5f, -5}},
        {"the stand again",
         [&] {
             stand->transform()->SetPosition({-9, 0, 0});
         },
         {10, 0.5f, 3},
         {-9, 0.5f, -5}},
        {"the bodies' scale",
         [&] {
             cart->transform()->SetLocalScale({2, 1, 1});
             wagon->transform()->SetLocalScale({1, 1, 2});
         },
         {20, 0.5f, 3},
         {-9, 0.5f, -5},
         4.0f},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        Step(3);
        m.make();
        Step();
        EXPECT_TRUE(hits(hand, m.hand + glm::vec3(0, 5, 0)));
        EXPECT_TRUE(bothFound(hand, m.hand));
        EXPECT_TRUE(hits(sign, m.sign + glm::vec3(0, 5, 0)));
        EXPECT_TRUE(hits(flag, {30, 5, m.flagZ}));
        EXPECT_FALSE(hits(flag, {30, 5, 6.0f - m.flagZ}));
    }
    // A body turned by code carries the collider below it round (its scale is unchanged).
    Step(3);
    wagon->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Step();
    EXPECT_TRUE(hits(flag, {34, 5, 0}));
    EXPECT_FALSE(hits(flag, {30, 5, 4}));
}

}  // namespace
}  // namespace physics_test
