// Moves asked of a body between two physics steps add up: a body moved every frame by
// MovePosition(position + velocity x deltaTime) travels velocity x time at any display rate,
// whether several frames fall between two steps (fast screens) or several steps into one frame
// (slow ones), for kinematic and crowd bodies alike.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kSpeed = 1.8f;

// Walks its body along +x every frame, as a mob's chase does.
class FrameWalker : public Behaviour {
public:
    void Update() override {
        Rigidbody* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + glm::vec3(kSpeed * Time::deltaTime(), 0.0f, 0.0f));
    }
};

using FrameRateMoveTest = PhysicsTest;

TEST_F(FrameRateMoveTest, ABodyMovedEveryFrameTravelsItsSpeedAtEveryDisplayRate) {
    for (const bool crowd : {false, true}) {
        for (const int hz : {30, 50, 60, 90, 120, 144}) {
            SCOPED_TRACE(std::string(crowd ? "crowd" : "kinematic") + " at " + std::to_string(hz) +
                         " Hz");
            Runtime fresh;
            GameObject* go = Object("Walker", {0, 0, 0});
            Rigidbody* rb = Body(go, /*kinematic=*/!crowd, /*gravity=*/false);
            rb->SetCrowd(crowd);
            Sphere(go, 0.5f);
            go->AddComponent<FrameWalker>();
            for (int i = 0; i < hz; ++i) fresh.RunFrame(1.0 / hz);
            const float x0 = go->transform()->position().x;
            for (int i = 0; i < 4 * hz; ++i) fresh.RunFrame(1.0 / hz);
            const float speed = (go->transform()->position().x - x0) / 4.0f;
            EXPECT_NEAR(speed, kSpeed, 0.01f * kSpeed);
        }
    }
}

// Of several moves asked for before one step, none is lost, and a move to a fixed point asked
// once (the usual use in FixedUpdate) still lands on that point.
TEST_F(FrameRateMoveTest, MovesBeforeOneStepAddUpAndASingleMoveLandsOnItsPoint) {
    GameObject* go = Object("Body", {0, 0, 0});
    Rigidbody* rb = Body(go, /*kinematic=*/true, /*gravity=*/false);
    Sphere(go, 0.5f);
    Step();
    rb->MovePosition({1, 0, 0});
    rb->MovePosition(rb->position() + glm::vec3(0, 0, 2));
    Step();
    EXPECT_NEAR(glm::distance(go->transform()->position(), glm::vec3(1, 0, 2)), 0.0f, 1e-5f);
    rb->MovePosition({5, 0, 5});
    Step();
    EXPECT_NEAR(glm::distance(go->transform()->position(), glm::vec3(5, 0, 5)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
