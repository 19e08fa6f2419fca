// Crowd bodies (Rigidbody "crowd"): pushed apart from one another and from the bodies they
// touch by their masses' shares, found by queries and ray casts, seen by triggers as any
// body moved the same way is.
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using CrowdTest = PhysicsTest;

// A ball of radius 0.5 without gravity that moves only in the ground plane (y frozen).
Rigidbody* Ball(const char* name, const glm::vec3& at, float mass, bool crowd) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetCrowd(crowd);
    rb->SetUseGravity(false);
    rb->SetMass(mass);
    rb->SetFreezePosition({false, true, false});
    rb->SetFreezeRotation(true);
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    return rb;
}

TEST_F(CrowdTest, OverlappingCrowdBodiesPartByTheirMassesAndStopClosingWithoutBounce) {
    const struct Case {
        const char* name;
        float massA, massB;
        bool kinematicB;      // a dying mob: pushes, is not pushed
        float shareA;         // of the overlap, how much A moves
        float velocityAfter;  // both, after A ran into B at 2 units per second
    } cases[] = {
        {"equal masses", 1, 1, false, 0.5f, 1.0f},
        {"B three times heavier", 1, 3, false, 0.75f, 0.5f},
        {"B kinematic", 1, 1, true, 1.0f, 0.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        Rigidbody* a = Ball("A", {0, 0, z}, c.massA, true);
        Rigidbody* b = Ball("B", {0.6f, 0, z}, c.massB, true);  // 0.4 into each other
        b->SetIsKinematic(c.kinematicB);
        Step();
        EXPECT_NEAR(a->position().x, -0.4f * c.shareA, 1e-5f);
        EXPECT_NEAR(b->position().x, 0.6f + 0.4f * (1.0f - c.shareA), 1e-5f);
        EXPECT_EQ(a->position().z, z) << "pushed along the line between them only";

        a->SetVelocity({2, 0, 0});
        Step();
        EXPECT_NEAR(glm::distance(a->position(), b->position()), 1.0f, 1e-5f);
        EXPECT_NEAR(a->velocity().x, c.velocityAfter, 1e-5f);
        EXPECT_NEAR(b->velocity().x, c.kinematicB ? 0.0f : c.velocityAfter, 1e-5f);
    }
}

TEST_F(CrowdTest, ACrowdOfBallsMovedIntoOnePlaceEndsSpreadOutWithoutOverlaps) {
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(Ball("Mob", {0.05f * float(i % 7), 0, 0.05f * float(i / 7)}, 1, true));
    Step(100);
    float nearest = 1e9f;
    for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = i + 1; j < crowd.size(); ++j)
            nearest = std::min(nearest, glm::distance(crowd[i]->position(), crowd[j]->position()));
    EXPECT_GT(nearest, 0.99f);
    for (Rigidbody* rb : crowd) EXPECT_EQ(rb->position().y, 0.0f);
}

TEST_F(CrowdTest, CrowdAndOtherBodiesPushEachOtherByTheirMassesAndStaticSolidsDoNotGive) {
    const struct Case {
        const char* name;
        float crowdMass;
        int other;            // 0: a dynamic ball (the hero) of mass 1, 1: a static box
        bool crowdKinematic;  // a dying mob pushes the hero out of its way
        float crowdShare;     // of the overlap, how much the crowd body moves
    } cases[] = {
        {"equal masses", 1, 0, false, 0.5f},
        {"the crowd body three times heavier", 3, 0, false, 0.25f},
        {"against a static box", 1, 1, false, 1.0f},
        {"the crowd body kinematic", 1, 0, true, 0.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        Rigidbody* mob = Ball("Mob", {0, 0, z}, c.crowdMass, true);
        mob->SetIsKinematic(c.crowdKinematic);
        GameObject* other = Object("Other", {0.8f, 0, z});  // 0.2 into the ball
        Rigidbody* hero = nullptr;
        if (c.other == 0) {
            hero = Ball("Hero", {0.8f, 0, z}, 1, false);
            other = hero->gameObject();
        } else {
            Box(other, {1.0f, 3, 3});
        }
        Step(c.crowdKinematic ? 20 : 1);  // Bullet's solver takes the hero out over steps
        EXPECT_NEAR(mob->position().x, -0.2f * c.crowdShare, 2e-3f);
        if (!hero) continue;
        const float heroAt = 0.8f + 0.2f * (1.0f - c.crowdShare);
        if (c.crowdKinematic)  // Bullet's solver leaves it some speed away
            EXPECT_GE(hero->position().x, heroAt - 2e-3f);
        else
            EXPECT_NEAR(hero->position().x, heroAt, 2e-3f);
    }
}

TEST_F(CrowdTest, AHeroWalkingIntoACrowdBodyCarriesItAlongAtTheSharedSpeed) {
    Rigidbody* mob = Ball("Mob", {0, 0, 0}, 1, true);
    Rigidbody* hero = Ball("Hero", {-1.2f, 0, 0}, 1, false);
    hero->SetVelocity({2, 0, 0});
    Step(50);
    // An inelastic meeting of equal masses: they go on together at half the speed.
    EXPECT_NEAR(mob->velocity().x, 1.0f, 0.05f);
    EXPECT_NEAR(hero->velocity().x, 1.0f, 0.05f);
    EXPECT_GT(mob->position().x, 0.5f);
    EXPECT_NEAR(glm::distance(mob->position(), hero->position()), 1.0f, 0.05f);
}

TEST_F(CrowdTest, QueriesAndRaysFindACrowdBodyWhereItsMovesTookIt) {
    GameObject* go = Object("Mob", {0, 0, 0});
    go->SetLayer(6);
    Rigidbody* rb = Body(go, false, false);
    rb->SetCrowd(true);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    Step();
    rb->MovePosition({3, 0, 0});
    Step();
    const uint32_t enemy = 1u << 6;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit, 20.0f, enemy));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 1.8f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 20.0f, enemy))
        << "no longer where it started";
    EXPECT_FALSE(Physics::Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit, 20.0f, ~enemy));
    std::vector<Collider*> found;
    Physics::OverlapSphere({3.5f, 1, 0}, 0.2f, found, enemy);
    EXPECT_EQ(found, std::vector<Collider*>{capsule});
    Physics::OverlapSphere({0, 1, 0}, 0.5f, found, enemy);
    EXPECT_TRUE(found.empty());
}

// Moves its body along +x by MovePosition, one step at a time.
class Walk : public Behaviour {
public:
    void FixedUpdate() override {
        Rigidbody* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + glm::vec3(2.0f * Time::deltaTime(), 0.0f, 0.0f));
    }
};

TEST_F(CrowdTest, ATriggerSeesACrowdBodyComeAndGoAtTheStepsItSeesADynamicOne) {
    // The same walk through a trigger by a dynamic body and by a crowd body, step by step.
    std::vector<std::string> logs[2];
    for (bool crowd : {false, true}) {
        Runtime fresh;
        GameObject* gate = Object("Gate", {2, 0, 0});
        Sphere(gate, 1.0f, true);
        TriggerLog* gateLog = Log(gate);
        Rigidbody* walker = Ball("Walker", {-1, 0, 0}, 1, crowd);
        walker->gameObject()->AddComponent<Walk>();
        TriggerLog* walkerLog = Log(walker->gameObject());
        std::vector<std::string>& log = logs[crowd ? 1 : 0];
        for (int step = 0; step < 150; ++step) {
            fresh.RunFrame(Time::fixedDeltaTime());
            for (const std::string& e : gateLog->events) log.push_back(std::to_string(step) + e);
            gateLog->events.clear();
        }
        EXPECT_EQ(walkerLog->events, Events({"enter Gate", "exit Gate"}));
    }
    ASSERT_EQ(logs[0].size(), 2u);
    EXPECT_EQ(logs[1], logs[0]);
}

}  // namespace
}  // namespace physics_test
