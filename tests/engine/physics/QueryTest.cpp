// Queries: layer masks by name and number, the default cast mask, trigger volumes, ordering
// of results, scaled shapes (also when their colliders come back into the world).
#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // Four unit spheres in a row along +x, at x = 1, 2, 3, 4, on the layers named below;
    // the last one is a trigger.
    GameObject* plain = nullptr;
    GameObject* enemy = nullptr;
    GameObject* hidden = nullptr;
    GameObject* zone = nullptr;
    void SetUp() override {
        plain = Ball("Plain", 1, "Default");
        enemy = Ball("Enemy", 2, "Enemy");
        hidden = Ball("Hidden", 3, "Ignore Raycast");
        zone = Ball("Zone", 4, "Player");
        zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
    }
    void TearDown() override { Physics::queriesHitTriggers = true; }
    static GameObject* Ball(const char* name, float x, const char* layer) {
        GameObject* go = Object(name, {x, 0, 0});
        go->SetLayer(LayerMask::NameToLayer(layer));
        Sphere(go, 0.25f);
        return go;
    }
    std::vector<GameObject*> Overlap(const glm::vec3& centre, float radius, uint32_t mask) {
        std::vector<Collider*> hits;
        Physics::OverlapSphere(centre, radius, hits, mask);
        std::vector<GameObject*> objects;
        for (Collider* c : hits) objects.push_back(c->gameObject());
        return objects;
    }
    std::vector<GameObject*> CastAll(uint32_t mask) {
        std::vector<RaycastHit> hits;
        Physics::RaycastAll(Ray({10, 0, 0}, {-1, 0, 0}), hits, 100.0f, mask);
        std::vector<GameObject*> objects;
        for (const RaycastHit& h : hits) objects.push_back(h.collider->gameObject());
        return objects;
    }
};

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 6);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Everything"), -1);
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Player"),
              (1u << 6) | (1u << LayerMask::NameToLayer("Player")));
    EXPECT_EQ(Physics::DefaultRaycastLayers, ~0u & ~(1u << 2));
    EXPECT_EQ(uint32_t(LayerMask::NameToLayer("Everything")), Physics::AllLayers);
}

TEST_F(QueryTest, OverlapSphereKeepsTheMasksLayersInCreationOrder) {
    const glm::vec3 centre(2.5f, 0, 0);
    using V = std::vector<GameObject*>;
    EXPECT_EQ(Overlap(centre, 2.0f, Physics::AllLayers), (V{plain, enemy, hidden, zone}));
    EXPECT_EQ(Overlap(centre, 2.0f, LayerMask::GetMask("Enemy")), (V{enemy}));
    EXPECT_EQ(Overlap(centre, 2.0f, LayerMask::GetMask("Default", "Player")), (V{plain, zone}));
    EXPECT_EQ(Overlap(centre, 2.0f, 0u), V{});
    // Touching counts from the collider's surface, not its centre.
    EXPECT_EQ(Overlap({2, 0.6f, 0}, 0.4f, Physics::AllLayers), (V{enemy}));
    EXPECT_EQ(Overlap({2, 0.7f, 0}, 0.4f, Physics::AllLayers), V{});
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Overlap(centre, 2.0f, Physics::AllLayers), (V{plain, enemy, hidden}));
}

TEST_F(QueryTest, RaycastsSkipIgnoreRaycastByDefaultAndSortAllHitsByDistance) {
    using V = std::vector<GameObject*>;
    EXPECT_EQ(CastAll(Physics::DefaultRaycastLayers), (V{zone, enemy, plain}));
    EXPECT_EQ(CastAll(Physics::AllLayers), (V{zone, hidden, enemy, plain}));
    EXPECT_EQ(CastAll(LayerMask::GetMask("Enemy")), (V{enemy}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {-1, 0, 0}), hit, 100.0f,
                                 LayerMask::GetMask("Default", "Enemy")));
    EXPECT_EQ(hit.collider->gameObject(), enemy);
    EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.25f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray({10, 0, 0}, {-1, 0, 0}), 5.0f)) << "the trigger is at 5.75";
    EXPECT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {-1, 0, 0}), 6.0f));
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {-1, 0, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject(), enemy);
}

TEST_F(QueryTest, ShapesTakeTheirObjectsScaleAndColliderChangesShowAtOnce) {
    GameObject* big = Object("Big", {0, 10, 0});
    big->transform()->SetLocalScale({1, 3, 1});
    auto* capsule = big->AddComponent<CapsuleCollider>();  // 2 tall, radius 0.5: now 6 tall
    capsule->SetCenter({0, 1, 0});                         // scaled too: centre at y = 13
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 30, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, 16.0f, 1e-2f);
    ASSERT_TRUE(Physics::Raycast(Ray({5, 13, 0}, {-1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-2f);

    capsule->SetRadius(1.0f);
    ASSERT_TRUE(Physics::Raycast(Ray({5, 13, 0}, {-1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-2f);
    capsule->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray({5, 13, 0}, {-1, 0, 0}), hit));
}

// Colliders keep their shapes for when they come back (pooled objects): one that comes back
// after its size or its object's scale changed while it was out has the new shape, on a body
// (solid or trigger) and without one.
TEST_F(QueryTest, ACollidersShapeComingBackIntoTheWorldHasTheSizeAndScaleItHasThen) {
    struct Case {
        const char* name;
        bool wholeObject;  // leaves by its object's deactivation, else by disabling the collider
        bool body, trigger;
        float radius, scale;  // while out; it joined at radius 0.5, scale 1
    };
    const Case cases[] = {
        {"body solid, unchanged", false, true, false, 0.5f, 1.0f},
        {"body solid, radius", false, true, false, 0.8f, 1.0f},
        {"body solid, scale", true, true, false, 0.5f, 2.0f},
        {"body solid, both", true, true, false, 0.8f, 3.0f},
        {"body trigger, radius", true, true, true, 0.8f, 1.0f},
        {"body trigger, scale", false, true, true, 0.5f, 2.0f},
        {"static solid, radius", true, false, false, 0.8f, 1.0f},
        {"static solid, scale", false, false, false, 0.5f, 2.0f},
    };
    float x = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Object("Pooled", {x += 10.0f, 0, 0});
        if (c.body) Body(go, true, false);
        SphereCollider* sphere = Sphere(go, 0.5f, c.trigger);
        Step();
        EXPECT_NEAR(sphere->bounds().extents().x, 0.5f, 1e-3f);
        if (c.wholeObject)
            go->SetActive(false);
        else
            sphere->SetEnabled(false);
        Step();
        sphere->SetRadius(c.radius);
        go->transform()->SetLocalScale(glm::vec3(c.scale));
        if (c.wholeObject)
            go->SetActive(true);
        else
            sphere->SetEnabled(true);
        Step();
        EXPECT_NEAR(sphere->bounds().extents().x, c.radius * c.scale, 1e-3f);
        EXPECT_NEAR(sphere->bounds().center().x, x, 1e-3f);
    }
}

}  // namespace
}  // namespace physics_test
