// Key steering: every pair of keys moves the target at its rate through the drag's path, the
// bounds hold, and nothing moves while the run is not running.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/Player/KeySteering.h"
#include "tests/game/Player/HeroFixture.h"

using engine::KeyCode;

namespace {

struct KeyCase {
    KeyCode key;
    glm::vec3 direction;
};

class KeySteeringTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySteeringTest, AHeldKeyMovesTheTargetAtItsRate) {
    HeroFixture f;
    auto* keys = f.touch->gameObject()->AddComponent<KeySteering>();
    keys->unitsPerSecond = 3.0f;
    f.StartRun();
    f.rig->SetEnabled(false);  // the rig stands, so forward bounds stay put
    const glm::vec3 before = f.target->position();
    f.rt.System<engine::InputSystem>().InjectKey(GetParam().key, true);
    f.Frame(30);  // half a second
    const glm::vec3 moved = f.target->position() - before;
    EXPECT_NEAR(moved.x, GetParam().direction.x * 1.5f, 1e-3f);
    EXPECT_NEAR(moved.z, GetParam().direction.z * 1.5f, 1e-3f);
    EXPECT_EQ(moved.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySteeringTest,
    ::testing::Values(KeyCase{KeyCode::LeftArrow, {-1, 0, 0}}, KeyCase{KeyCode::A, {-1, 0, 0}},
                      KeyCase{KeyCode::RightArrow, {1, 0, 0}}, KeyCase{KeyCode::D, {1, 0, 0}},
                      KeyCase{KeyCode::UpArrow, {0, 0, 1}}, KeyCase{KeyCode::W, {0, 0, 1}},
                      KeyCase{KeyCode::DownArrow, {0, 0, -1}}, KeyCase{KeyCode::S, {0, 0, -1}}));

TEST(KeySteering, StaysWithinTheBoundsAndOnlyWhileRunning) {
    HeroFixture f;
    f.touch->gameObject()->AddComponent<KeySteering>()->unitsPerSecond = 20.0f;
    auto& input = f.rt.System<engine::InputSystem>();
    input.InjectKey(KeyCode::RightArrow, true);
    f.Frame(30);
    EXPECT_EQ(f.target->position().x, 0.0f) << "not before the run starts";
    f.StartRun();
    input.InjectKey(KeyCode::UpArrow, true);
    f.Frame(120);
    const float rigZ = f.rig->transform()->position().z;
    EXPECT_FLOAT_EQ(f.target->position().x, PlayerController::X_BOUND);
    EXPECT_FLOAT_EQ(f.target->position().z, rigZ + 23.0f);
    GameManager::isRunning = false;  // an upgrade choice, a pause
    const glm::vec3 held = f.target->position();
    input.InjectKey(KeyCode::RightArrow, false);
    input.InjectKey(KeyCode::LeftArrow, true);
    f.Frame(30);
    EXPECT_EQ(f.target->position().x, held.x);
}

}  // namespace
