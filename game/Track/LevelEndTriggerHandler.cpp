/*
 * Reports success to GameManager when a collider tagged "Player" enters the trigger; other
 * colliders are ignored.
 */
#include "game/Track/LevelEndTriggerHandler.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/Core/GameManager.h"

STORMLANE_COMPONENT(LevelEndTriggerHandler)

void LevelEndTriggerHandler::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) GameManager::OnLevelSucceed();
}
