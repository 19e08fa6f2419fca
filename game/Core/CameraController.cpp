#include "game/Core/CameraController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "engine/tween/Tweens.h"
#include "engine/view/Camera.h"
#include "game/Core/Configs.h"
#include "game/Core/GameManager.h"
#include "game/Track/BossGate.h"

STORMLANE_COMPONENT(CameraController)

void CameraController::LateUpdate() {
    if (!GameManager::isRunning) return;
    glm::vec3 at = transform()->position();
    // A living boss keeps the rig short of the goal; it never pulls the rig back.
    at.z = std::max(at.z, std::min(at.z + engine::Time::deltaTime() * Configs::SPEED_TARGET,
                                   BossGate::RigLimitZ()));
    transform()->SetPosition(at);
}

void CameraController::ShakeCamera() {
    // Finishes the earlier shake first, so that two do not work on the same position at once.
    engine::Tweens::Complete(transform());
    engine::Tweens::ShakePosition(transform(), 0.5f, 0.4f, 10, 90.0f, false, true);
}

namespace {
// `--state`: the rig's position, and the world position of the camera the player sees through
// (the rig places it: height and tilt above the rig).
void WriteRigState(nlohmann::json& state) {
    CameraController* c = CameraController::I;
    // Without a rig the key is still written, as null; the camera below is treated the same way.
    state["rig"] =
        c ? nlohmann::json{{"position", engine::StateSnapshot::Vec3(c->transform()->position())}}
          : nlohmann::json(nullptr);
    engine::Camera* camera = engine::Camera::main();
    state["camera"] =
        camera ? nlohmann::json{{"position",
                                 engine::StateSnapshot::Vec3(camera->transform()->position())}}
               : nlohmann::json(nullptr);
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteRigState)
