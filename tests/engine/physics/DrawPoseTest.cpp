// Bodies are drawn between their last two physics states: physics steps at 50 Hz, frames come
// at 60 Hz, and the drawn pose (Transform::drawMatrix, for the body and everything under it)
// moves on every frame while the simulated pose, which game code and queries read, moves only
// with the steps. A body placed by code is drawn at its new place at once.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 5.0f;

// Moves a body on at a steady speed by MovePosition, one step at a time.
class Glide : public Behaviour {
public:
    void FixedUpdate() override {
        Rigidbody* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + glm::vec3(kSpeed * Time::deltaTime(), 0.0f, 0.0f));
    }
};

// Turns its object a little every frame, as the hero turns toward its target.
class Turn : public Behaviour {
public:
    void Update() override { transform()->Rotate({0.0f, 90.0f * Time::deltaTime(), 0.0f}); }
};

enum class Motion {
    Velocity,
    VelocityTurnedByCode,
    MovePosition,
    CrowdVelocity,
    CrowdMovePosition
};

class DrawPoseTest : public PhysicsTest {
protected:
    GameObject* body = nullptr;
    GameObject* label = nullptr;  // something under the body, as a health bar is
    void Make(Motion motion) {
        const bool moved = motion == Motion::MovePosition || motion == Motion::CrowdMovePosition;
        body = Object("Body", {0, 0, 0});
        Rigidbody* rb = Body(body, motion == Motion::MovePosition, /*gravity=*/false);
        rb->SetCrowd(motion == Motion::CrowdVelocity || motion == Motion::CrowdMovePosition);
        Sphere(body, 0.5f);
        if (moved)
            body->AddComponent<Glide>();
        else
            rb->SetVelocity({kSpeed, 0, 0});
        if (motion == Motion::VelocityTurnedByCode) body->AddComponent<Turn>();
        label = Object("Label", {0, 1, 0}, body->transform());
    }
    static float DrawnX(GameObject* go) { return go->transform()->drawMatrix()[3].x; }
    static float SimulatedX(GameObject* go) { return go->transform()->position().x; }
};

TEST_F(DrawPoseTest, EveryFrameMovesTheDrawnPoseAndOnlyStepsMoveTheSimulatedOne) {
    const std::pair<Motion, const char*> motions[] = {
        {Motion::Velocity, "dynamic, with a velocity"},
        {Motion::VelocityTurnedByCode, "dynamic, turned by code every frame"},
        {Motion::MovePosition, "kinematic, moved by MovePosition"},
        {Motion::CrowdVelocity, "crowd, with a velocity"},
        {Motion::CrowdMovePosition, "crowd, moved by MovePosition"},
    };
    for (auto [motion, name] : motions) {
        SCOPED_TRACE(name);
        Runtime fresh;
        Make(motion);
        for (int i = 0; i < 12; ++i) fresh.RunFrame(kFrame);
        float lastDrawn = DrawnX(body), lastSimulated = SimulatedX(body);
        int framesWithoutStep = 0;
        for (int frame = 0; frame < 30; ++frame) {
            fresh.RunFrame(kFrame);
            const float drawn = DrawnX(body), simulated = SimulatedX(body);
            // Drawn: a frame's worth of motion every frame, never a pause or a double jump.
            EXPECT_NEAR(drawn - lastDrawn, kSpeed * kFrame, 0.35f * kSpeed * kFrame) << frame;
            // Simulated: whole steps only, one at most per frame at this pace.
            if (simulated == lastSimulated) ++framesWithoutStep;
            EXPECT_NEAR(std::round((simulated - lastSimulated) / (kSpeed * 0.02f)),
                        (simulated - lastSimulated) / (kSpeed * 0.02f), 1e-3f);
            EXPECT_LE(drawn, simulated + 1e-4f) << "drawn between the last two steps";
            // The label rides along, keeping its place above the body (the turn is about y).
            EXPECT_NEAR(DrawnX(label), drawn, 1e-4f);
            EXPECT_NEAR(label->transform()->drawMatrix()[3].y, 1.0f, 1e-4f);
            // The rotation drawn is the rotation game code sees.
            const glm::mat3 drawnTurn(body->transform()->drawMatrix());
            const glm::mat3 turn = glm::mat3_cast(body->transform()->rotation());
            EXPECT_NEAR(glm::length(drawnTurn[2] - turn[2]), 0.0f, 1e-3f);
            lastDrawn = drawn;
            lastSimulated = simulated;
        }
        EXPECT_EQ(framesWithoutStep, 5) << "30 frames at 60 Hz hold 25 steps at 50 Hz";
    }
}

TEST_F(DrawPoseTest, ABodyPlacedByCodeIsDrawnAtItsNewPlaceAtOnce) {
    const struct {
        const char* way;
        void (*place)(GameObject*, const glm::vec3&);
    } ways[] = {
        {"its Transform moved",
         [](GameObject* go, const glm::vec3& p) { go->transform()->SetPosition(p); }},
        {"Rigidbody::SetPosition",
         [](GameObject* go, const glm::vec3& p) { go->GetComponent<Rigidbody>()->SetPosition(p); }},
        {"handed out again from a pool",
         [](GameObject* go, const glm::vec3& p) {
             go->SetActive(false);
             go->transform()->SetPosition(p);
             go->SetActive(true);
         }},
    };
    for (const auto& w : ways) {
        for (int phase = 0; phase < 6; ++phase) {  // every place in the 60 / 50 Hz cycle
            SCOPED_TRACE(std::string(w.way) + ", phase " + std::to_string(phase));
            Runtime fresh;
            Make(Motion::Velocity);
            for (int i = 0; i < 10 + phase; ++i) fresh.RunFrame(kFrame);
            w.place(body, {100, 0, 0});
            // Drawn this frame: at the new place or moved on from it, never on the way there.
            fresh.RunFrame(kFrame);
            EXPECT_GE(DrawnX(body), 100.0f - 1e-4f);
            EXPECT_LE(DrawnX(body), 100.0f + kSpeed * 0.02f + 1e-4f);
            EXPECT_NEAR(DrawnX(label), DrawnX(body), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace physics_test
