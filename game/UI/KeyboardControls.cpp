/*
 * Each frame, turns confirm keys and number keys into button presses, unless the pause menu has
 * claimed that frame's keys.
 */
#include "game/UI/KeyboardControls.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/UI/PauseMenu.h"
#include "game/UI/UIManager.h"

using engine::Input;
using engine::KeyCode;

STORMLANE_COMPONENT(KeyboardControls)

void KeyboardControls::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("confirmButtons", confirmButtons);
}

bool KeyboardControls::PressIfShown(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

void KeyboardControls::Update() {
    if (PauseMenu::I && PauseMenu::I->tookKeysThisFrame()) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        // List order is priority: with the first button hidden and the second shown, the second is
        // pressed. Stopping there keeps one key press from pressing two buttons.
        for (const auto& b : confirmButtons)
            if (PressIfShown(b.Get())) break;
    }
    const KeyCode cardKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    for (int k = 0; k < 3; ++k) {
        if (!Input::GetKeyDown(cardKeys[k]) || !UIManager::I) continue;
        if (AbilityCardUI* card = UIManager::I->OpenCard(k)) PressIfShown(card->CardButton.Get());
        // Reached once a number key is down, even if its card is closed: with 1 and 2 down in the
        // same frame, only 1 counts.
        break;
    }
}
