#include "game/UI/StartControl.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Core/GameManager.h"

STORMLANE_COMPONENT(StartControl)

void StartControl::Update() {
    // The run left the ready state by starting: the prompt has done its job.
    if (!GameManager::canStart && GameManager::isRunning) gameObject()->SetActive(false);
}
