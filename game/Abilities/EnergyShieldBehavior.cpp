/*
 * Raises the hero's shield flag each time PassiveSkill's countdown runs out and lowers it from a
 * coroutine, so that the wait does not hold up the frame.
 */
#include "game/Abilities/EnergyShieldBehavior.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(EnergyShieldBehavior)

void EnergyShieldBehavior::Fields(engine::FieldVisitor& v) {
    PassiveSkill::Fields(v);
    v.Field("shieldObject", shieldObject);
    v.FieldAtLeast("duration", duration, 0.0f);
}

void EnergyShieldBehavior::DoAction() {
    StartCoroutine(EnergyShieldHandler(duration));
}

engine::Coroutine EnergyShieldBehavior::EnergyShieldHandler(float seconds) {
    if (shieldObject) shieldObject->Play();
    if (PlayerController::I) PlayerController::I->isShieldActive = true;
    // The length was copied at the start: a duration step taken during the wait lengthens only
    // later shields.
    co_await engine::WaitForSeconds(seconds);
    if (shieldObject) shieldObject->Stop();
    if (PlayerController::I) PlayerController::I->isShieldActive = false;
}
