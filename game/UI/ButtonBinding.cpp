/*
 * Turns a click on the Button beside it into one game operation. Awake subscribes Run to the
 * button, and Run picks the operation from the `call` field that came with the scene data.
 */
#include "game/UI/ButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Core/GameManager.h"
#include "game/Core/SceneManagement.h"
#include "game/UI/UIManager.h"

STORMLANE_COMPONENT(ButtonBinding)

void ButtonBinding::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("call", call);
    v.Field("boolArgument", boolArgument);
}

void ButtonBinding::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        // The listener holds a Ref and tests it before use, so a click that comes after this
        // component is gone does nothing.
        engine::Ref<ButtonBinding> self = this;
        button->onClick.AddListener([self] {
            if (self) self->Run();
        });
    }
}

void ButtonBinding::Run() {
    // Operations that go through a manager instance are skipped when that instance is absent;
    // OnGameStarted is called on the class and needs no such test.
    switch (call) {
        case Call::None:
            break;
        case Call::UIManager_ReloadScene:
            if (UIManager::I) UIManager::I->ReloadScene(boolArgument);
            break;
        case Call::GameManager_OnGameStarted:
            GameManager::OnGameStarted();
            break;
        case Call::SceneManagement_ReloadScene:
            if (SceneManagement::I) SceneManagement::I->ReloadScene();
            break;
        case Call::SceneManagement_LoadNextScene:
            if (SceneManagement::I) SceneManagement::I->LoadNextScene();
            break;
        case Call::ExperienceSystem_InitialIncrease:
            if (ExperienceSystem::I) ExperienceSystem::I->InitialIncrease();
            break;
    }
}
