// Transform: world values through the parent chain, Euler angles (Z, then X, then Y, degrees),
// the left-handed axes and LookAt.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(TransformTest, EulerAxesAndRoundTrip) {
    // Left-handed, Y up: yaw 90 turns forward (+Z) to +X; pitch 90 turns it down.
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(Transform::FromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // Z first, then X, then Y: (90, 90, 0) pitches down first, then yaw leaves it down.
    ExpectNear(Transform::FromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(Transform::FromEuler({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 181, 5), glm::vec3(45, 0, 270)})
        ExpectNear(Transform::ToEuler(Transform::FromEuler(e)), e);
    ExpectNear(Transform::ToEuler(Transform::FromEuler({-30, -90, 0})), {330, 270, 0});
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    Runtime rt;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    ExpectNear(child->transform()->right(), {0, 0, -1});

    // Reparenting with world position kept, then setting a world position.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    child->transform()->SetParent(parent->transform(), true);
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
    EXPECT_EQ(parent->transform()->Find("C"), child->transform());

    child->transform()->LookAt(glm::vec3(10, 4, -5));
    ExpectNear(child->transform()->forward(), {0, 0, -1});
    ExpectNear(child->transform()->up(), {0, 1, 0});
}

}  // namespace
