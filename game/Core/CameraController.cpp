#include "game/Core/CameraController.h"

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Configs.h"
#include "game/Core/GameManager.h"

STORMLANE_COMPONENT(CameraController)

void CameraController::LateUpdate() {
    if (!GameManager::isRunning) return;
    transform()->SetPosition(transform()->position() + glm::vec3(0.0f, 0.0f, 1.0f) *
                                                           engine::Time::deltaTime() *
                                                           Configs::SPEED_TARGET);
}

void CameraController::ShakeCamera() {
    engine::Tweens::Complete(transform());
    engine::Tweens::ShakePosition(transform(), 0.5f, 0.4f, 10, 90.0f, false, true);
}
