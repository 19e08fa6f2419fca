// The level's camera frames the hero on every phone and tablet shape from 3:4 to 9:21 (with
// the wider view narrow screens get): at both side bounds and at both forward bounds of its
// target, turned either way, the hero's meshes and its health bar keep 4 % of each screen
// edge clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/view/Camera.h"
#include "game/Core/CameraController.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

constexpr float kEdge = 0.04f;

struct ScreenShape {
    const char* name;
    glm::ivec2 pixels;
};

TEST(CameraFraming, TheHeroAndItsBarStayOnScreenAtEveryBoundOnEveryScreenShape) {
    const std::vector<ScreenShape> screens = {{"3:4", {1536, 2048}},
                                              {"9:16", {1080, 1920}},
                                              {"9:18", {1080, 2160}},
                                              {"9:19.5", {1080, 2340}},
                                              {"9:21", {1080, 2520}}};
    // The target's bounds, and where the hero stands when it trails the target by a unit.
    const float sides[] = {-PlayerController::X_BOUND, PlayerController::X_BOUND};
    const float aheadOfRig[] = {2, 3, 22, 23};
    const float turns[] = {-60, 0, 60};
    for (const ScreenShape& s : screens) {
        LevelRun run(0, {}, s.pixels);
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(PlayerController::I->transform()->Find("HealthBar/Back"), nullptr);
        const float rigZ = CameraController::I->transform()->position().z;
        float worst = 0.5f;  // the least room any point leaves to an edge, as a screen fraction
        std::string where;
        for (float x : sides)
            for (float dz : aheadOfRig)
                for (float turn : turns) {
                    PlayerController::I->transform()->SetPosition({x, 0, rigZ + dz});
                    PlayerController::I->transform()->SetEulerAngles({0, turn, 0});
                    run.Frames(1);  // the bar turns to the camera in the frame
                    ASSERT_NEAR(PlayerController::I->transform()->position().x, x, 1e-3f);
                    for (const glm::vec3& p : LevelRun::HeroOutline()) {
                        const glm::vec3 v = cam->WorldToViewportPoint(p);
                        const float room = std::min({v.x, 1 - v.x, v.y, 1 - v.y});
                        if (room < worst) {
                            worst = room;
                            where = "x " + std::to_string(x) + ", rig + " + std::to_string(dz) +
                                    ", turned " + std::to_string(turn);
                        }
                    }
                }
        EXPECT_GE(worst, kEdge) << s.name << ": closest to an edge at " << where;
    }
}

}  // namespace
