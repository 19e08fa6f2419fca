/*
 * Reports success by one of two routes: at once when the hero enters with the gate open, or from
 * Update once a shut gate opens.
 */
#include "game/Track/LevelEndTriggerHandler.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/Core/GameManager.h"
#include "game/Track/BossGate.h"

STORMLANE_COMPONENT(LevelEndTriggerHandler)

void LevelEndTriggerHandler::OnEnable() {
    // PlatformSpawner places the end segment before activating it, so this reads the final z.
    BossGate::SetGoal(transform()->position().z);
}

void LevelEndTriggerHandler::Update() {
    if (!_heroWaiting || !BossGate::Open()) return;
    // Cleared first, so one wait reports success once.
    _heroWaiting = false;
    GameManager::OnLevelSucceed();
}

void LevelEndTriggerHandler::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (BossGate::Open())
        GameManager::OnLevelSucceed();
    else
        _heroWaiting = true;
}

void LevelEndTriggerHandler::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) _heroWaiting = false;
}
