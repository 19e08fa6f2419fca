// ButtonBinding: ties a Button on the same object to one of the game's scene operations, so
// scene data can say what a button does:
//
//   { "type": "Button" },
//   { "type": "ButtonBinding", "call": "UIManager_ReloadScene", "boolArgument": true }
//
// The operation is an enum, so a misspelt one is a data error when the scene loads. The target
// manager is looked up at click time (managers are scene singletons).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

class ButtonBinding : public engine::Behaviour {
public:
    enum class Call : int {
        None,
        UIManager_ReloadScene,             // UIManager.ReloadScene(boolArgument)
        GameManager_OnGameStarted,         // GameManager.OnGameStarted()
        SceneManagement_ReloadScene,       // SceneManagement.ReloadScene()
        SceneManagement_LoadNextScene,     // SceneManagement.LoadNextScene()
        ExperienceSystem_InitialIncrease,  // ExperienceSystem.InitialIncrease()
    };

    Call call = Call::None;     // what a click runs
    bool boolArgument = false;  // the argument of operations that take a bool

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;
    // Runs the bound operation (what a click does).
    void Run();
};

STORMLANE_ENUM(ButtonBinding::Call, None, UIManager_ReloadScene, GameManager_OnGameStarted,
               SceneManagement_ReloadScene, SceneManagement_LoadNextScene,
               ExperienceSystem_InitialIncrease)
