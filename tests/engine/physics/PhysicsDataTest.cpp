// Physics components from template data: every field read by name, copies made by
// Instantiate wired into the world, and bad data named.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateLoader.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using PhysicsDataTest = PhysicsTest;

const char* kMob = R"({
  "name": "Mob", "layer": "Enemy",
  "components": [
    { "type": "Rigidbody", "mass": 2, "drag": 0.5, "angularDrag": 0.1, "useGravity": false,
      "isKinematic": false, "freezePosition": [false, true, false],
      "freezeRotation": [true, false, true] },
    { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.45, "height": 1.8,
      "direction": "Y" } ],
  "children": [
    { "name": "Detector", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 3 },
        { "type": "BoxCollider", "isTrigger": true, "center": [0, 0, 1], "size": [1, 1, 2] } ] } ]
})";

Prefab Load(const char* text) {
    return Prefab{
        TemplateLoader::LoadTemplate(nlohmann::json::parse(text), "templates/Mob", "Mob.json"),
        "templates/Mob"};
}

TEST_F(PhysicsDataTest, TemplateCopiesCarryTheirFieldsIntoTheWorld) {
    const Prefab mob = Load(kMob);
    GameObject* a = Instantiate(mob, glm::vec3(0, 0, 0));
    GameObject* b = Instantiate(mob, glm::vec3(2.5f, 0, 0));
    Log(b->transform()->Find("Detector")->gameObject());
    auto* rb = a->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(rb->angularDrag(), 0.1f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->freezePosition(), glm::bvec3(false, true, false));
    EXPECT_EQ(rb->freezeRotation(), glm::bvec3(true, false, true));
    auto* capsule = a->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->center(), glm::vec3(0, 0.9f, 0));
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_EQ(a->layer(), LayerMask::NameToLayer("Enemy"));

    Step();
    // The capsule stands 1.8 tall on the copy's origin.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, 10.0f, LayerMask::GetMask("Enemy")));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 1.8f, 1e-2f);
    // b's detector sphere (radius 3) holds a's capsule, and its sphere and box meet three of
    // the four pairs of a's detector volumes; both its colliders report to its object.
    auto* detectorLog = b->transform()->Find("Detector")->gameObject()->GetComponent<TriggerLog>();
    const auto& events = detectorLog->events;
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter Mob"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter Detector"), 3);
    EXPECT_EQ(events.size(), 4u);
    // A frozen axis in data holds: pushed up, it stays level.
    rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(a->transform()->position().y, 0.0f);
}

TEST_F(PhysicsDataTest, BadFieldsAreNamedWithTheirPlace) {
    try {
        Load(R"({ "name": "Bad", "components": [ { "type": "SphereCollider", "radious": 1 } ] })");
        FAIL() << "an unknown field loads";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/components/0"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("radious"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Load(R"({ "name": "Bad", "components": [
                          { "type": "CapsuleCollider", "direction": "W" } ] })"),
                 DataError);
    EXPECT_THROW(Load(R"({ "name": "Bad", "components": [
                          { "type": "Rigidbody", "freezeRotation": [true, false] } ] })"),
                 DataError);
}

}  // namespace
}  // namespace physics_test
