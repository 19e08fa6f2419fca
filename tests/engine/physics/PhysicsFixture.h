// Shared helpers of the physics tests: a runtime stepped one physics step per frame, objects
// with colliders and bodies in one line, and a behaviour that records trigger messages.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes "enter Other" / "exit Other" for every trigger message its object receives.
class TriggerLog : public Behaviour {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject()->name);
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject()->name);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Runtime rt;

    // One frame of exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) rt.RunFrame(Time::fixedDeltaTime());
    }

    static GameObject* Object(const char* name, const glm::vec3& position,
                              Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(position);
        return go;
    }
    static SphereCollider* Sphere(GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    static BoxCollider* Box(GameObject* go, const glm::vec3& size, bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    static Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    static TriggerLog* Log(GameObject* go) { return go->AddComponent<TriggerLog>(); }
    static std::vector<std::string> Events(std::initializer_list<const char*> list) {
        return std::vector<std::string>(list.begin(), list.end());
    }
};

}  // namespace physics_test
