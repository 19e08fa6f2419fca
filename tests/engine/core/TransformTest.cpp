// Transform: world values through the parent chain (kept between changes), Euler angles (Z,
// then X, then Y, degrees), the left-handed axes and LookAt.
#include <functional>
#include <string>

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

TEST(TransformTest, LookRotationFacesAlongTheDirectionWithUpKeptUp) {
    // World up takes a shorter way than any other up: both must give the same turn. An up of
    // (0, 2, 0) is the same up taken the general way.
    const glm::vec3 directions[] = {{0, 0, 1},
                                    {0, 0, -1},
                                    {1, 0, 0},
                                    {-1, 0, 0},
                                    {3, -1, 4},
                                    {-2, 5, -7},
                                    {1e-4f, 0.0f, -1.0f},
                                    {-1e-4f, 0.3f, -1.0f},
                                    {0.2f, -40.0f, 0.1f},
                                    {1e-3f, 1.0f, 0.0f},
                                    {0.0f, -1.0f, 1e-3f}};
    for (const glm::vec3& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        const glm::quat fast = Transform::LookRotation(d);
        const glm::quat general = Transform::LookRotation(d, {0, 2, 0});
        EXPECT_NEAR(glm::length(fast), 1.0f, 1e-5f);
        ExpectNear(fast * glm::vec3(0, 0, 1), glm::normalize(d));
        ExpectNear(fast * glm::vec3(0, 0, 1), general * glm::vec3(0, 0, 1));
        ExpectNear(fast * glm::vec3(0, 1, 0), general * glm::vec3(0, 1, 0));
        EXPECT_GE((fast * glm::vec3(0, 1, 0)).y, 0.0f);  // no roll: up stays on the up side
    }
    // Straight up or down, and no direction at all, are left to the general rule.
    ExpectNear(Transform::LookRotation({0, 3, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
    ExpectNear(Transform::LookRotation({0, 0, 0}) * glm::vec3(0, 0, 1), {0, 0, 1});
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

// World values are kept between changes: every way of changing a transform or an ancestor
// after the grandchild's values were read shows in them at once, as if worked out afresh.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    Runtime rt;
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({0, 100, 0});
    middle->transform()->SetParent(root->transform(), false);
    leaf->transform()->SetParent(middle->transform(), false);
    leaf->transform()->SetLocalPosition({0, 0, 1});
    Transform* r = root->transform();
    Transform* m = middle->transform();
    Transform* l = leaf->transform();
    // The chain composed by hand from the local values.
    auto expected = [&] {
        glm::vec3 p = l->localPosition();
        for (const Transform* t = m; t; t = t->parent())
            p = t->localRotation() * (t->localScale() * p) + t->localPosition();
        return p;
    };
    auto expectedForward = [&] {
        glm::quat q(1, 0, 0, 0);
        for (const Transform* t = l; t; t = t->parent()) q = t->localRotation() * q;
        return q * glm::vec3(0, 0, 1);
    };
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"root moved",
         [&] {
             r->SetPosition({5, 0, 0});
         }},
        {"root turned",
         [&] {
             r->SetEulerAngles({0, 90, 0});
         }},
        {"root scaled",
         [&] {
             r->SetLocalScale({2, 2, 2});
         }},
        {"middle moved locally",
         [&] {
             m->SetLocalPosition({0, 1, 0});
         }},
        {"middle rotated",
         [&] {
             m->Rotate({0, 0, 90});
         }},
        {"middle turned by euler",
         [&] {
             m->SetLocalEulerAngles({0, 45, 0});
         }},
        {"leaf moved in the world",
         [&] {
             l->SetPosition({1, 2, 3});
         }},
        {"middle moved under another parent", [&] { m->SetParent(other->transform(), false); }},
        {"the new parent moved",
         [&] {
             other->transform()->Translate({0, 0, 7}, true);
         }},
        {"middle back at the root, world kept", [&] { m->SetParent(nullptr, true); }},
    };
    // The world values and the matrix are kept apart: each is read alone before the change.
    for (const bool readMatrix : {false, true}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.change) + (readMatrix ? ", matrix read" : ", values read"));
            // Read, so the kept values are current before the change.
            if (readMatrix)
                (void)l->localToWorldMatrix();
            else
                (void)l->position();
            c.apply();
            if (readMatrix) {
                const glm::mat4 world = l->localToWorldMatrix();
                ExpectNear(glm::vec3(world[3]), expected());
                ExpectNear(glm::normalize(glm::vec3(world[2])), expectedForward());
            } else {
                ExpectNear(l->position(), expected());
                ExpectNear(l->forward(), expectedForward());
            }
        }
    }
}

}  // namespace
