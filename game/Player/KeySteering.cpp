/*
 * Turns held keys into a per-frame displacement of the hero's steering target, leaving the bounds
 * to the hero's own steering call.
 */
#include "game/Player/KeySteering.h"

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/Core/GameManager.h"
#include "game/Player/PlayerController.h"
#include "game/Player/TouchManager.h"

using engine::Input;
using engine::KeyCode;

STORMLANE_COMPONENT(KeySteering)

namespace {
// -1, 0 or 1 from a pair of keys each with an alternative.
float Axis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
    const bool minus = Input::GetKey(negative) || Input::GetKey(negativeAlt);
    const bool plus = Input::GetKey(positive) || Input::GetKey(positiveAlt);
    // Opposite keys held together cancel to 0, and both keys of one side count once.
    return float(int(plus) - int(minus));
}
}  // namespace

void KeySteering::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("unitsPerSecond", unitsPerSecond);
}

void KeySteering::Update() {
    if (!GameManager::isRunning || !TouchManager::I || !TouchManager::I->canPlay ||
        !PlayerController::I)
        return;
    const float x = Axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    const float z = Axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    if (x == 0.0f && z == 0.0f) return;
    const float step = unitsPerSecond * engine::Time::deltaTime();
    // At 9 units per second a 0.02 s frame moves the target 0.18 on each held axis, so a diagonal
    // is about 1.41 times as fast.
    PlayerController::I->SwipeTargetPosition(glm::vec3(x * step, 0.0f, z * step));
}
